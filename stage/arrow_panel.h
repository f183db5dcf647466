#pragma once

#include "stage/stage.h"

#include <cstdint>

// The control panel's side of laying arrows: the selection it keeps in
// GameState::selectedArrow, the look of its four arrow buttons in the in-game
// HUD, and the clicks while a stage is edited. The rules it applies are in
// stage/arrow_placement.h; this file belongs with the shell, above the HUD.

// Deselects: selectedArrow 0 and the in-game HUD's four arrow buttons back in
// their normal look.
void refreshArrowButtons();

// Selects the arrow of the panel button for selectedArrow value button (1 to
// 4): the button takes its "_selected" look, under whose GL name it also picks
// from now on.
void selectArrow(int button);

// Another attempt with the same arrows: the camera back at the start,
// deselected, the actors and score back at their start.
void retryStage(Stage& stage);
// As retryStage, and also every arrow taken off and the counts back to the
// allowances.
void clearStage(Stage& stage);

// The left-click handler while the stage is edited: the panel's go, reset,
// menu and arrow buttons, and tiles, where the selected arrow is laid. name is
// the picked name, 0 for none.
void onEditingClick(Stage& stage, std::uint32_t name);
// The right-click handler while the stage is edited: reverts a tile.
void onEditingRightClick(Stage& stage, std::uint32_t name);
