#pragma once

#include <string>
#include <vector>

// Every texture name the program looks up itself, as a list of strings.
std::vector<std::string> requiredTextureNames();

// Replaces the global asset registry by one built from empty lists in the
// test's temporary directory and then given a texture record for each name,
// with GL names 1, 2, 3, ... in the order given. Nothing is uploaded.
void installFixtureRegistry(const std::vector<std::string>& names);

// The GL name the fixture registry gave name.
unsigned fixtureGlName(const std::string& name);
