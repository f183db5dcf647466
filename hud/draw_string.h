#pragma once

#include "hud/hud_element.h"

// Sets the raster position to (x, y, z), then draws text with the bitmap font
// up to its terminating zero. The raster colour is the current colour.
void drawString(HudFont font, const char* text, float x, float y, float z);
