#pragma once

#include "stage/direction.h"
#include "stage/stage.h"

#include <cstdint>

// The rules of the player's arrows while a stage is edited. An arrow on a tile
// is three things kept in step: the tile's shown texture (the arrow picture),
// a DirectionObject in the stage's arrow map under the tile's key, and the
// count of that direction left. For every direction, the count plus the number
// of tiles showing it equals the stage's allowance. Counts are compared as
// unsigned 32-bit numbers, so a negative allowance is never used up.
//
// A selection is 0 when no arrow is picked in the control panel, otherwise the
// direction + 1; the control panel (stage/arrow_panel.h) keeps it.

// The direction of selection (1 to 4).
Direction selectedDirection(int selection);

// Lays the arrow of selection on the tile whose pick name is name (1000 +
// key), replacing any arrow there and giving that one back. Nothing happens
// without a selection, when the selected direction has none left, or when the
// key names no tile of the board.
void placeArrow(Stage& stage, int selection, std::uint32_t name);

// Takes the arrow off the tile named name, printing "Reverting a tile." and
// "reverting a tile (i, j)" on standard output, and gives it back. A plain
// tile, or a name that names no tile, is left alone silently.
void revertTile(Stage& stage, std::uint32_t name);

// One more arrow of direction d to place, unless that would exceed d's
// allowance.
void giveBackArrow(Stage& stage, Direction d);

// Arrows of direction d still to place, compared as the game compares them.
std::uint32_t arrowsLeftOf(const Stage& stage, Direction d);
