#pragma once

#include "render/vector3.h"

// Column i from the west edge and row j from the south edge.
struct TileIndex {
    int i;
    int j;
};

// The Cantor pairing of (i, j), j second: (i + j)(i + j + 1)/2 + j. It is the
// key of the stage's arrow map, and 1000 + key is the tile's pick name.
int tileKey(int i, int j);

// The inverse of tileKey for key >= 0, computed in double precision:
// w = floor(sqrt(2(key + 1)) - 0.5), j = key - w(w + 1)/2, i = w - j.
TileIndex tileFromKey(int key);

// Moves x and z to the nearest multiple of 0.5, in double precision; a value
// exactly halfway between two grid points goes to the larger. y is unchanged.
void snapToHalfUnit(Vector3& position);
