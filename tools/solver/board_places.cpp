/*
 * Turns an obstacle that an actor met into words a player can read, such as "the fence on the west
 * side of tile 3 3". The obstacle's tile is found from its position by rounding against the first
 * tile's centre. A wall or fence that stands on a neighbour of the asked tile is named from the
 * asked tile's side instead.
 */
#include "tools/solver/board_places.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// The board is centred on the origin, so an edge box lies off the origin
// along one axis only.
Direction edgeSide(const Vector3& position) {
    if (std::fabs(position.x) > std::fabs(position.z)) {
        return position.x < 0.0f ? WEST : EAST;
    }
    return position.z < 0.0f ? NORTH : SOUTH;
}

// Enemies meet the fence, bunnies the boxes along the board's edges.
enum class ObstacleKind { Hedge, Fence, Edge };

ObstacleKind obstacleKind(const Stage& stage, const GameObject& obstacle) {
    for (const GameObject* wall : stage.walls) {
        if (wall == &obstacle) {
            return ObstacleKind::Hedge;
        }
    }
    for (const auto& box : stage.boundaries) {
        if (box.get() == &obstacle) {
            return ObstacleKind::Edge;
        }
    }
    // Anything that is neither a listed wall nor a boundary box is taken to be the fence.
    return ObstacleKind::Fence;
}

const char* obstacleKindWords(ObstacleKind kind) {
    switch (kind) {
    case ObstacleKind::Hedge:
        return "the hedge";
    case ObstacleKind::Fence:
        return "the fence";
    case ObstacleKind::Edge:
        break;
    }
    return "the board's edge";
}

} // namespace

TileIndex besides(TileIndex tile, Direction side) {
    switch (side) {
    // j grows northward and i eastward, which matches tileUnder, where a smaller z gives a larger
    // row.
    case NORTH:
        return {tile.i, tile.j + 1};
    case SOUTH:
        return {tile.i, tile.j - 1};
    case EAST:
        return {tile.i + 1, tile.j};
    case WEST:
        return {tile.i - 1, tile.j};
    case NONE:
        break;
    }
    return tile;
}

TileIndex tileUnder(const Stage& stage, const Vector3& position) {
    const Vector3& origin = stage.tiles[0][0].centre;
    // Tiles are one unit apart. With the first tile's centre at x -3.5, z 3, a position at x -1.6,
    // z 1.1 gives column round(1.9) = 2 and row round(1.9) = 2. Positions off the board are
    // clamped to the nearest edge tile.
    const long column = std::lround(static_cast<double>(position.x) - origin.x);
    const long row = std::lround(static_cast<double>(origin.z) - position.z);
    const long columns = static_cast<long>(stage.tiles.size());
    const long rows = static_cast<long>(stage.tiles[0].size());
    return TileIndex{static_cast<int>(std::clamp(column, 0L, columns - 1)),
                     static_cast<int>(std::clamp(row, 0L, rows - 1))};
}

std::string tileWords(TileIndex tile) {
    return "tile " + std::to_string(tile.i) + " " + std::to_string(tile.j);
}

bool sameTile(TileIndex a, TileIndex b) {
    return a.i == b.i && a.j == b.j;
}

std::string obstacleWords(const Stage& stage, const GameObject& obstacle, TileIndex tile) {
    const ObstacleKind kind = obstacleKind(stage, obstacle);
    TileIndex at = tile;
    Direction side = NONE;
    if (kind == ObstacleKind::Edge) {
        side = edgeSide(obstacle.position);
    } else {
        // Walls and fences face the side of the tile they were stood on, half
        // a tile out from its centre.
        side = obstacle.direction;
        at = tileUnder(stage, obstacle.position - directionVector(side) * 0.5f);
        // For example, a fence facing east that stands on tile 2 3, asked about from tile 3 3,
        // becomes the fence on the west side of tile 3 3, so the words name the tile the actor was
        // on.
        if (side != NONE && sameTile(besides(at, side), tile)) {
            at = tile;
            side = clockwiseOf(clockwiseOf(side));
        }
    }
    std::ostringstream words;
    words << obstacleKindWords(kind) << " on ";
    // With no side, the words name only the tile.
    if (side != NONE) {
        words << "the " << directionName(side) << " side of ";
    }
    words << tileWords(at);
    return words.str();
}
