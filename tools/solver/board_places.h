#pragma once

#include "stage/board_grid.h"
#include "stage/direction.h"
#include "stage/stage.h"

#include <string>

// The words a run's account uses for places on a stage's board: tiles as the
// arrow lines write them, "i j", column from the west edge and row from the
// south edge, and the obstacles an actor turns at.

// The tile whose centre is nearest to position on the board's plane; a
// position off the board gives the nearest tile on its edge.
TileIndex tileUnder(const Stage& stage, const Vector3& position);

// The tile one step from tile towards side; it may lie off the board.
TileIndex besides(TileIndex tile, Direction side);

// "tile i j".
std::string tileWords(TileIndex tile);

bool sameTile(TileIndex a, TileIndex b);

// Where an actor standing on tile met obstacle (one of the stage's walls, a
// piece of its fence or one of the boxes along the board's edges), told from
// that tile when the obstacle stands on one of its sides: "the hedge on the
// north side of tile 2 2", "the fence on ...", "the board's edge on ...". An
// actor on neither tile beside a hedge gets it told from the tile it was stood
// on; a wall whose side was not a direction stands in the middle of its tile:
// "the hedge on tile i j".
std::string obstacleWords(const Stage& stage, const GameObject& obstacle, TileIndex tile);
