#pragma once

#include "tests/support/hud_texture_names.h"

#include <string>
#include <vector>

// Replaces the global asset registry by one built from empty lists in the
// test's temporary directory and then given a texture record for each name,
// with GL names 1, 2, 3, ... in the order given. Nothing is uploaded.
void installFixtureRegistry(const std::vector<std::string>& names);

// The GL name the fixture registry gave name.
unsigned fixtureGlName(const std::string& name);
