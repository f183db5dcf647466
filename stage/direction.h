#pragma once

#include "render/vector3.h"

#include <cstdint>

// The four compass directions of the board and "no direction". The value
// order is also the order of the per-direction arrow allowances and counts.
// North is -z and east +x.
enum Direction : std::int32_t { NORTH = 0, SOUTH = 1, EAST = 2, WEST = 3, NONE = 4 };

// Compares text exactly with "north", "south", "east", "west" and "none". Any
// other text (null included) is reported on standard error and gives NONE.
Direction directionFromName(const char* text);

// The word a stage file uses for d.
const char* directionName(Direction d);

// The unit vector of d; (0, 0, 0) for NONE.
Vector3 directionVector(Direction d);

// Degrees about +y that turn a model from its rest pose (facing west, -x) to
// face d. Not meaningful for NONE.
float facingAngle(Direction d);

// The direction a quarter turn clockwise seen from above; NONE stays NONE.
Direction clockwiseOf(Direction d);
