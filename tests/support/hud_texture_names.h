#pragma once

#include <string>
#include <vector>

// Every texture name the HUD screens and the arrow panel look up, in the
// order the screens are built. Shared by the HUD tests, which give each a
// stand-in texture, and the content tests, which check that the shipped
// texture list names each of them.
const std::vector<std::string>& hudTextureNames();
