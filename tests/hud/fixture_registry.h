#pragma once

#include <string>
#include <vector>

// Every texture name the HUD screens and the arrow panel look up.
const std::vector<std::string>& hudTextureNames();

// Replaces the global asset registry by one built from empty lists in the
// test's temporary directory and then given a texture record for each name,
// with GL names 1, 2, 3, ... in the order given. Nothing is uploaded.
void installFixtureRegistry(const std::vector<std::string>& names);

// The GL name the fixture registry gave name.
unsigned fixtureGlName(const std::string& name);
