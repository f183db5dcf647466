/*
 * Builds, from a stage's tiles, hedges, edge boxes and burrows, a table of which tile sides turn a
 * bunny back and which tiles hold a burrow; arrowsHome then searches over that table afresh on
 * each call. arrowsHome reuses cost and queue, so one HomeBound serves one call at a time. Tiles
 * are indexed i * rows + j, and sides and states add a direction below 4 after multiplying by
 * four.
 */
#include "tools/solver/home_bound.h"

#include "stage/world_box.h"
#include "tools/solver/board_places.h"

#include <algorithm>
#include <cmath>

namespace {

// Whether box stands across the line between a tile and the next one that
// way for nearly the whole side, low enough to meet a bunny: a bunny crossing
// there, however far off the middle an arrow has left it, walks into it.
bool acrossSide(const WorldBox& box, const Vector3& centre, Direction side) {
    // A north or south side is a line of constant z, so the box must span the tile's width in x
    // and contain that z; east and west swap the axes.
    const bool alongX = side == NORTH || side == SOUTH;
    // Rows grow towards -z.
    const double lineX = centre.x + (side == EAST ? 0.5 : side == WEST ? -0.5 : 0.0);
    const double lineZ = centre.z + (side == SOUTH ? 0.5 : side == NORTH ? -0.5 : 0.0);
    // The box must reach 0.45 either side of the centre, so at least 0.9 of the side, or it blocks
    // nothing here.
    constexpr double Reach = 0.45;
    const auto covers = [](float low, float high, double from, double to) {
        return low <= from && high >= to;
    };
    // Boxes that do not reach down to height 0.05 are ignored.
    const bool onGround = box.low[1] <= 0.05f && box.high[1] >= 0.05f;
    if (alongX) {
        return onGround && covers(box.low[0], box.high[0], centre.x - Reach, centre.x + Reach) &&
               covers(box.low[2], box.high[2], lineZ, lineZ);
    }
    return onGround && covers(box.low[2], box.high[2], centre.z - Reach, centre.z + Reach) &&
           covers(box.low[0], box.high[0], lineX, lineX);
}

} // namespace

HomeBound::HomeBound(const Stage& stage)
    : columns(static_cast<int>(stage.tiles.size())),
      rows(columns > 0 ? static_cast<int>(stage.tiles[0].size()) : 0) {
    if (columns == 0 || rows == 0) {
        return;
    }
    std::vector<WorldBox> obstacles;
    for (const GameObject* wall : stage.walls) {
        obstacles.push_back(worldBoxOf(*wall));
    }
    for (const auto& edge : stage.boundaries) {
        obstacles.push_back(worldBoxOf(*edge));
    }
    blocked.assign(static_cast<std::size_t>(columns * rows * 4), false);
    home.assign(static_cast<std::size_t>(columns * rows), false);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            for (const Direction side : {NORTH, SOUTH, EAST, WEST}) {
                // No bunny leaves the board, whatever the edge's boxes are.
                const TileIndex next = besides({i, j}, side);
                const bool offBoard =
                    next.i < 0 || next.i >= columns || next.j < 0 || next.j >= rows;
                const Vector3& centre = stage.tiles[i][j].centre;
                blocked[static_cast<std::size_t>((i * rows + j) * 4 + side)] =
                    offBoard ||
                    std::any_of(obstacles.begin(), obstacles.end(),
                                [&](const WorldBox& box) { return acrossSide(box, centre, side); });
            }
        }
    }
    // A burrow lying off the board marks the edge tile that tileUnder gives.
    for (const auto& goal : stage.goals) {
        const TileIndex tile = tileUnder(stage, goal->position);
        home[static_cast<std::size_t>(tile.i * rows + tile.j)] = true;
    }
    cost.assign(static_cast<std::size_t>(columns * rows * 4), -1);
}

int HomeBound::arrowsHome(TileIndex tile, Direction heading, const std::vector<Direction>& arrowOn,
                          const bool (&inStock)[4]) {
    if (columns == 0 || rows == 0 || heading == NONE) {
        return 0;
    }
    std::fill(cost.begin(), cost.end(), -1);
    queue.clear();
    // A walk through the states (tile, heading), arrows bought costing one and
    // everything else nothing: the cheapest state is always taken first.
    const auto reach = [&](int state, int paid, bool front) {
        int& known = cost[static_cast<std::size_t>(state)];
        if (known >= 0 && known <= paid) {
            return;
        }
        known = paid;
        if (front) {
            queue.push_front(state);
        } else {
            queue.push_back(state);
        }
    };
    // With 3 rows, tile 2 1 heading side s is state (2 * 3 + 1) * 4 + s = 28 + s.
    reach((tile.i * rows + tile.j) * 4 + heading, 0, true);
    while (!queue.empty()) {
        const int state = queue.front();
        queue.pop_front();
        const int tile = state / 4;
        const Direction facing = static_cast<Direction>(state % 4);
        const int paid = cost[static_cast<std::size_t>(state)];
        // Because the deque stays in cost order, the first burrow tile popped is the cheapest.
        if (home[static_cast<std::size_t>(tile)]) {
            return paid;
        }
        const Direction arrow = arrowOn[static_cast<std::size_t>(tile)];
        for (const Direction turn : {NORTH, SOUTH, EAST, WEST}) {
            // Turning the way a laid arrow points is free; any other way costs one and needs
            // stock; turning to the current heading changes nothing.
            const bool free = arrow == turn;
            if (turn != facing && (free || inStock[turn])) {
                reach(tile * 4 + turn, paid + (free ? 0 : 1), free);
            }
        }
        // A blocked side turns the bunny clockwise on the spot at no cost.
        if (blocked[static_cast<std::size_t>(state)]) {
            reach(tile * 4 + clockwiseOf(facing), paid, true);
            continue;
        }
        // Every side that leads off the board is blocked, so next is always on the board.
        const TileIndex next = besides({tile / rows, tile % rows}, facing);
        reach((next.i * rows + next.j) * 4 + facing, paid, true);
    }
    return -1;
}
