#pragma once

#include "stage/direction.h"
#include "stage/stage.h"

#include <cstdint>

// The player's arrows while a stage is edited. An arrow on a tile is three
// things kept in step: the tile's shown texture (the arrow picture), a
// DirectionObject in the stage's arrow map under the tile's key, and the count
// of that direction left. For every direction, the count plus the number of
// tiles showing it equals the stage's allowance.
//
// GameState::selectedArrow is 0 when no arrow is picked in the control panel,
// otherwise the direction + 1. Counts are compared as unsigned 32-bit numbers,
// so a negative allowance is never used up.

// Deselects: selectedArrow 0 and the in-game HUD's four arrow buttons back in
// their normal look.
void refreshArrowButtons();

// Selects the arrow of the panel button for selectedArrow value button (1 to
// 4): the button takes its "_selected" look, under whose GL name it also picks
// from now on.
void selectArrow(int button);

// Lays the selected arrow on the tile whose pick name is name (1000 + key),
// replacing any arrow there and giving that one back. Nothing happens without
// a selection, when the selected direction has none left, or when the key
// names no tile of the board.
void placeArrow(Stage& stage, std::uint32_t name);

// Takes the arrow off the tile named name, printing "Reverting a tile." and
// "reverting a tile (i, j)" on standard output, and gives it back. A plain
// tile, or a name that names no tile, is left alone silently.
void revertTile(Stage& stage, std::uint32_t name);

// One more arrow of direction d to place, unless that would exceed d's
// allowance.
void giveBackArrow(Stage& stage, Direction d);

// Another attempt with the same arrows: the camera back at the start,
// deselected, the actors and score back at their start.
void retryStage(Stage& stage);
// As retryStage, and also every arrow taken off and the counts back to the
// allowances.
void clearStage(Stage& stage);

// The left-click handler while the stage is edited: the panel's go, reset,
// menu and arrow buttons, and tiles. name is the picked name, 0 for none.
void onEditingClick(Stage& stage, std::uint32_t name);
// The right-click handler while the stage is edited: reverts a tile.
void onEditingRightClick(Stage& stage, std::uint32_t name);
