#pragma once

#include <array>

using Rgb = std::array<int, 3>;

// The colour of one pixel of the back buffer, as bytes.
Rgb readPixel(int x, int y);
