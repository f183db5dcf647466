#pragma once

#include "stage/board_grid.h"
#include "stage/direction.h"
#include "stage/stage.h"

#include <deque>
#include <vector>

// A bound from below on how many more arrows a bunny needs to get home,
// worked out on the board's tiles instead of by playing: the search gives up
// a placement as soon as some bunny needs more arrows than are left.
//
// The board is loosened so that it never needs more arrows than the game
// does. A bunny walks from tile to tile; where a hedge or the board's edge
// blocks the whole side ahead it turns clockwise, as the game turns it. An
// arrow already laid may turn it or be missed, as the game may miss one
// straight after another; any other tile turns it, for one arrow, any way
// the stock still has. It is home on a burrow's tile: the game's bunny only
// touches a burrow by walking onto its tile, since a bounce puts it back on
// the middle of its own and one running off the middle of the next row stays
// short of the line. Enemies are left out: they only ever end runs.
class HomeBound {
public:
    explicit HomeBound(const Stage& stage);

    // The fewest arrows the loosened board needs to bring a bunny standing on
    // tile (tileUnder its position), heading that way, onto a burrow's tile, with
    // arrows lying on the tiles given (by i * rows + j, NONE where there is
    // none) and more to be had of the directions in stock; -1 when no number
    // of arrows does.
    int arrowsHome(TileIndex tile, Direction heading, const std::vector<Direction>& arrowOn,
                   const bool (&inStock)[4]);

private:
    int columns = 0;
    int rows = 0;
    // By tile and side, (i * rows + j) * 4 + side: whether a bunny walking
    // that way off the tile is turned back.
    std::vector<bool> blocked;
    // By tile: whether a burrow stands on it.
    std::vector<bool> home;
    // The search's own store, kept between calls.
    std::vector<int> cost;
    std::deque<int> queue;
};
