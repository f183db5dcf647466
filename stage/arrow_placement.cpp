#include "stage/arrow_placement.h"

#include "assets/content_names.h"
#include "hud/screen_layouts.h"
#include "render/camera.h"
#include "shell/game_state.h"
#include "stage/board_grid.h"

#include <cstdio>

namespace {

// One arrow direction: its panel button in both looks, the picture laid on
// the floor (a north arrow shows the picture named ContentNames::ArrowDown), and the
// button's place in the in-game HUD.
struct ArrowKind {
    int selected;
    Direction direction;
    const char* button;
    const char* buttonSelected;
    const char* floor;
    int hudElement;
};

// Indexed by selectedArrow - 1.
constexpr ArrowKind Arrows[4] = {
    {1, NORTH, ContentNames::ArrowUp, ContentNames::ArrowUpSelected, ContentNames::ArrowDown,
     ArrowUpButton},
    {2, SOUTH, ContentNames::ArrowDown, ContentNames::ArrowDownSelected, ContentNames::ArrowUp,
     ArrowDownButton},
    {3, EAST, ContentNames::ArrowRight, ContentNames::ArrowRightSelected, ContentNames::ArrowRight,
     ArrowRightButton},
    {4, WEST, ContentNames::ArrowLeft, ContentNames::ArrowLeftSelected, ContentNames::ArrowLeft,
     ArrowLeftButton},
};

// The panel's order of tests: right, left, down, up.
constexpr int ButtonTestOrder[4] = {3, 4, 2, 1};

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
    for (const ArrowKind& kind : Arrows)
        if (texture == glNameOf(stage, kind.floor))
            return kind.direction;
    return NONE;
}

std::uint32_t allowance(const Stage& stage, Direction d) {
    const StageDescription& description = stage.description;
    const std::int32_t allowances[4] = {description.northArrows, description.southArrows,
                                        description.eastArrows, description.westArrows};
    return static_cast<std::uint32_t>(allowances[d]);
}

std::uint32_t arrowsLeft(const Stage& stage, Direction d) {
    return static_cast<std::uint32_t>(stage.arrowsLeft[d]);
}

void setButtonLook(int hudElement, const char* texture) {
    if (inGameHUD == nullptr)
        return;
    auto* button = static_cast<HUDTextureElement*>(elementAt(*inGameHUD, hudElement));
    *button->textureRef = textureRefNamed(texture);
}

GameState& state() {
    return *GameState::instance();
}

} // namespace

void refreshArrowButtons() {
    state().selectedArrow = 0;
    for (const ArrowKind& kind : Arrows)
        setButtonLook(kind.hudElement, kind.button);
}

void selectArrow(int button) {
    const ArrowKind& kind = Arrows[button - 1];
    setButtonLook(kind.hudElement, kind.buttonSelected);
    state().selectedArrow = button;
}

void giveBackArrow(Stage& stage, Direction d) {
    if (arrowsLeft(stage, d) < allowance(stage, d))
        stage.arrowsLeft[d] = static_cast<std::int32_t>(arrowsLeft(stage, d) + 1);
}

void placeArrow(Stage& stage, std::uint32_t name) {
    const int selected = state().selectedArrow;
    if (selected < 1 || selected > 4)
        return;
    const ArrowKind& kind = Arrows[selected - 1];
    if (arrowsLeft(stage, kind.direction) == 0)
        return;
    TileIndex index{};
    Tile* tile = tileNamed(stage, name, index);
    if (tile == nullptr)
        return;

    const Direction previous = arrowShown(stage, tile->texture);
    tile->texture = glNameOf(stage, kind.floor);
    stage.layArrowObject(index.i, index.j, kind.direction);
    stage.arrowsLeft[kind.direction] =
        static_cast<std::int32_t>(arrowsLeft(stage, kind.direction) - 1);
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

void retryStage(Stage& stage) {
    resetCamera();
    refreshArrowButtons();
    stage.restart();
}

void clearStage(Stage& stage) {
    resetCamera();
    refreshArrowButtons();
    stage.resetAll();
}

void onEditingClick(Stage& stage, std::uint32_t name) {
    for (const ArrowKind& kind : Arrows) {
        if (picksTexture(name, kind.button)) {
            refreshArrowButtons();
            break;
        }
    }
    if (picksTexture(name, ContentNames::ButtonGo)) {
        state().playMode = PlayMode::Running;
        return;
    }
    if (picksTexture(name, ContentNames::ButtonReset)) {
        clearStage(stage);
        return;
    }
    if (picksTexture(name, ContentNames::ButtonMenu)) {
        state().savedPlayMode = state().playMode;
        state().playMode = PlayMode::Menu;
        return;
    }
    for (int button : ButtonTestOrder) {
        const ArrowKind& kind = Arrows[button - 1];
        if (picksTexture(name, kind.button) && arrowsLeft(stage, kind.direction) > 0) {
            selectArrow(button);
            return;
        }
    }
    placeArrow(stage, name);
}

void onEditingRightClick(Stage& stage, std::uint32_t name) {
    revertTile(stage, name);
}
