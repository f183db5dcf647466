/*
 * Handles left clicks while a stage is edited, keeping the chosen arrow in GameState's
 * selectedArrow and showing it in the textures of the in-game HUD's four arrow buttons. Buttons
 * ties each selection value to its two textures and HUD slot; a click is tested against the arrow
 * buttons, then go, reset and menu, then the arrow buttons again, and any other name goes to
 * placeArrow.
 */
#include "stage/arrow_panel.h"

#include "assets/content_names.h"
#include "hud/screen_layouts.h"
#include "render/camera.h"
#include "shell/game_state.h"
#include "stage/arrow_placement.h"

namespace {

// One arrow button of the panel, in both looks, and its place in the in-game
// HUD.
struct ArrowButton {
    const char* normal;
    const char* selected;
    int hudElement;
};

// Indexed by selectedArrow - 1: north, south, east, west.
constexpr ArrowButton Buttons[4] = {
    {ContentNames::ArrowUp, ContentNames::ArrowUpSelected, ArrowUpButton},
    {ContentNames::ArrowDown, ContentNames::ArrowDownSelected, ArrowDownButton},
    {ContentNames::ArrowRight, ContentNames::ArrowRightSelected, ArrowRightButton},
    {ContentNames::ArrowLeft, ContentNames::ArrowLeftSelected, ArrowLeftButton},
};

// The panel's order of tests: right, left, down, up.
constexpr int ButtonTestOrder[4] = {3, 4, 2, 1};

// Does nothing while there is no in-game HUD; otherwise the element at hudElement is treated as a
// texture element, and its texture reference is pointed at the named texture.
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
    for (const ArrowButton& button : Buttons)
        setButtonLook(button.hudElement, button.normal);
}

void selectArrow(int button) {
    setButtonLook(Buttons[button - 1].hudElement, Buttons[button - 1].selected);
    state().selectedArrow = button;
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
    for (const ArrowButton& button : Buttons) {
        // A click on any arrow button in its normal look deselects first, so a button whose
        // direction has run out leaves nothing selected.
        if (picksTexture(name, button.normal)) {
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
    // The buttons are tested right, left, down, up. For example, a click on the up button with two
    // north arrows left deselects above, then matches button 1 here and selects it; with none
    // left, nothing stays selected, and placeArrow below does nothing with selection 0.
    for (int button : ButtonTestOrder) {
        if (picksTexture(name, Buttons[button - 1].normal) &&
            arrowsLeftOf(stage, selectedDirection(button)) > 0) {
            selectArrow(button);
            return;
        }
    }
    // Tile clicks and names that match nothing, 0 included, end here; placeArrow ignores any name
    // that is no tile of the board.
    placeArrow(stage, state().selectedArrow, name);
}

void onEditingRightClick(Stage& stage, std::uint32_t name) {
    revertTile(stage, name);
}
