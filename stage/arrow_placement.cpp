#include "stage/arrow_placement.h"

#include "assets/content_names.h"
#include "stage/board_grid.h"

#include <cstdio>

namespace {

// The picture laid on the floor for each direction, by Direction: a north
// arrow shows the picture named "arrow_down".
constexpr const char* FloorPictures[4] = {ContentNames::ArrowDown, ContentNames::ArrowUp,
                                          ContentNames::ArrowRight, ContentNames::ArrowLeft};

// Pick names from 1000 up to the key of (xSize, ySize) name tiles; inside
// that range only keys whose column and row lie on the board do.
constexpr std::uint32_t FirstTileName = 1000;

bool inTileRange(const Stage& stage, std::uint32_t name) {
    const std::uint64_t sum =
        static_cast<std::uint64_t>(stage.description.xSize) + stage.description.ySize;
    const std::uint64_t end = FirstTileName + sum * (sum + 1) / 2 + stage.description.xSize;
    return name >= FirstTileName && name < end;
}

// The tile a pick name names, or null when it names none on the board.
Tile* tileNamed(Stage& stage, std::uint32_t name, TileIndex& index) {
    if (!inTileRange(stage, name))
        return nullptr;
    index = tileFromKey(static_cast<int>(name - FirstTileName));
    if (index.i < 0 || index.j < 0 || static_cast<std::size_t>(index.i) >= stage.tiles.size() ||
        static_cast<std::size_t>(index.j) >= stage.tiles[index.i].size())
        return nullptr;
    return &stage.tiles[index.i][index.j];
}

unsigned glNameOf(const Stage& stage, const char* texture) {
    return stage.registry->findTexture(texture)->textureId;
}

// The direction of the arrow a tile's texture shows, or NONE.
Direction arrowShown(const Stage& stage, unsigned texture) {
    for (const Direction d : {NORTH, SOUTH, EAST, WEST})
        if (texture == glNameOf(stage, FloorPictures[d]))
            return d;
    return NONE;
}

std::uint32_t allowance(const Stage& stage, Direction d) {
    const StageDescription& description = stage.description;
    const std::int32_t allowances[4] = {description.northArrows, description.southArrows,
                                        description.eastArrows, description.westArrows};
    return static_cast<std::uint32_t>(allowances[d]);
}

} // namespace

Direction selectedDirection(int selection) {
    constexpr Direction BySelection[4] = {NORTH, SOUTH, EAST, WEST};
    return BySelection[selection - 1];
}

std::uint32_t arrowsLeftOf(const Stage& stage, Direction d) {
    return static_cast<std::uint32_t>(stage.arrowsLeft[d]);
}

void giveBackArrow(Stage& stage, Direction d) {
    if (arrowsLeftOf(stage, d) < allowance(stage, d))
        stage.arrowsLeft[d] = static_cast<std::int32_t>(arrowsLeftOf(stage, d) + 1);
}

void placeArrow(Stage& stage, int selection, std::uint32_t name) {
    if (selection < 1 || selection > 4)
        return;
    const Direction d = selectedDirection(selection);
    if (arrowsLeftOf(stage, d) == 0)
        return;
    TileIndex index{};
    Tile* tile = tileNamed(stage, name, index);
    if (tile == nullptr)
        return;

    const Direction previous = arrowShown(stage, tile->texture);
    tile->texture = glNameOf(stage, FloorPictures[d]);
    stage.layArrowObject(index.i, index.j, d);
    stage.arrowsLeft[d] = static_cast<std::int32_t>(arrowsLeftOf(stage, d) - 1);
    if (previous != NONE)
        giveBackArrow(stage, previous);
}

void revertTile(Stage& stage, std::uint32_t name) {
    TileIndex index{};
    Tile* tile = tileNamed(stage, name, index);
    if (tile == nullptr)
        return;
    const Direction shown = arrowShown(stage, tile->texture);
    if (shown == NONE)
        return;
    std::printf("Reverting a tile.\n");
    std::printf("reverting a tile (%d, %d)\n", index.i, index.j);
    tile->texture = tile->baseTexture;
    stage.arrows.erase(tileKey(index.i, index.j));
    giveBackArrow(stage, shown);
}
