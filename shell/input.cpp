/*
 * Turns GLUT's mouse and key events into screen and play-mode changes on the shared GameState.
 * mouse resolves a left or right press to one pick name through pick, endPick and pickedName. It
 * then hands a left press to the handler of the current screen, which in the game dispatches again
 * by play mode; a right press reaches the stage only while editing. Keys change the play mode only
 * in the game, and every callback ends by asking GLUT for a redraw.
 */
#include "shell/input.h"

#include "assets/content_names.h"
#include "assets/data_paths.h"
#include "hud/screen_layouts.h"
#include "render/camera.h"
#include "shell/application.h"
#include "shell/game_state.h"
#include "shell/picking.h"
#include "sound/sound.h"
#include "stage/arrow_panel.h"

#include <GL/freeglut.h>

#include <cstdio>

int lastMouseButton = GLUT_RIGHT_BUTTON;
float lastPressX = 0.0f;
float lastPressY = 0.0f;

namespace {

// The ASCII code GLUT passes for the Escape key.
constexpr unsigned char EscapeKey = 27;

GameState& state() {
    return *GameState::instance();
}

// The mode is saved before it is overwritten, so that Resume and Escape can return to it.
void openMenu() {
    state().savedPlayMode = state().playMode;
    state().playMode = PlayMode::Menu;
}

// Stops a run for the "r" and "c" keys, saying so only when one was running.
void stopRunning() {
    if (state().playMode != PlayMode::Running)
        return;
    state().playMode = PlayMode::Editing;
    std::fputs("Stopped the simulation.\n", stdout);
}

} // namespace

// Picture and index are reset together, so the picture shown matches the stageIndex that the
// arrows and Play read.
void enterStageSelect() {
    showStagePicture(0);
    state().stageIndex = 0;
}

void onTitleClick(std::uint32_t name) {
    if (picksTexture(name, ContentNames::ButtonQuit)) {
        // quitGame does not return, so nothing after it runs.
        quitGame();
    } else if (picksTexture(name, ContentNames::ButtonStageSelect)) {
        enterStageSelect();
        state().screen = Screen::StageSelect;
    } else if (picksTexture(name, ContentNames::ButtonHowToPlay)) {
        state().screen = Screen::HowToPlay1;
    }
}

void onHowToPlay1Click(std::uint32_t name) {
    if (picksTexture(name, ContentNames::ButtonCancel))
        state().screen = Screen::Title;
    else if (picksTexture(name, ContentNames::ButtonNext))
        state().screen = Screen::HowToPlay2;
}

void onHowToPlay2Click(std::uint32_t name) {
    if (picksTexture(name, ContentNames::ButtonCancel))
        state().screen = Screen::Title;
    else if (picksTexture(name, ContentNames::ButtonNext))
        state().screen = Screen::HowToPlay3;
    else if (picksTexture(name, ContentNames::ButtonPrev))
        state().screen = Screen::HowToPlay1;
}

void onHowToPlay3Click(std::uint32_t name) {
    if (picksTexture(name, ContentNames::ButtonCancel))
        state().screen = Screen::Title;
    else if (picksTexture(name, ContentNames::ButtonPrev))
        state().screen = Screen::HowToPlay2;
}

void onStageSelectClick(std::uint32_t name) {
    if (picksTexture(name, ContentNames::ButtonCancel)) {
        state().screen = Screen::Title;
    } else if (picksTexture(name, ContentNames::ButtonStageSelectLeft)) {
        // Adding StageCount - 1 instead of subtracting 1 keeps the left operand non-negative: from
        // 0 it wraps to StageCount - 1, where a negative % result would have stayed negative.
        state().stageIndex = (state().stageIndex + StageCount - 1) % StageCount;
        showStagePicture(state().stageIndex);
    } else if (picksTexture(name, ContentNames::ButtonStageSelectRight)) {
        state().stageIndex = (state().stageIndex + 1) % StageCount;
        showStagePicture(state().stageIndex);
    } else if (picksTexture(name, ContentNames::ButtonPlayStage)) {
        playSound(ContentNames::GoSound, false, Vector3(0.0f, 0.0f, 0.0f));
        // startStage sets the InGame screen and the Editing mode itself.
        startStage();
    }
}

void onCreditsClick(std::uint32_t name) {
    if (picksTexture(name, ContentNames::ButtonQuit))
        quitGame();
    else if (picksTexture(name, ContentNames::InGameMenuGoTitle))
        state().screen = Screen::Title;
}

void onInGameClick(std::uint32_t name) {
    switch (state().playMode) {
    case PlayMode::Editing:
        // currentStage is set here, because startStage builds it before it switches the screen to
        // InGame.
        onEditingClick(*currentStage, name);
        break;
    case PlayMode::Running:
        onRunningClick(name);
        break;
    case PlayMode::Menu:
        onMenuClick(name);
        break;
    case PlayMode::GameOver:
        onGameOverClick(name);
        break;
    }
}

void onRunningClick(std::uint32_t name) {
    if (picksTexture(name, ContentNames::ButtonReset)) {
        // The stage is retried before the mode drops to Editing.
        retryStage(*currentStage);
        state().playMode = PlayMode::Editing;
    } else if (picksTexture(name, ContentNames::ButtonMenu)) {
        openMenu();
    }
}

void onMenuClick(std::uint32_t name) {
    if (picksTexture(name, ContentNames::InGameMenuResume)) {
        // Returns to whatever openMenu saved; a saved Running resumes the simulation on the next
        // tick.
        state().playMode = state().savedPlayMode;
    } else if (picksTexture(name, ContentNames::InGameMenuGoStageSelect)) {
        // The stage goes before the screen changes, which also frees its scenery cache.
        unloadStage();
        enterStageSelect();
        state().screen = Screen::StageSelect;
    } else if (picksTexture(name, ContentNames::InGameMenuGoTitle)) {
        unloadStage();
        state().screen = Screen::Title;
    } else if (picksTexture(name, ContentNames::InGameMenuGoQuit)) {
        // quitGame deletes no stage, so it is released here first.
        unloadStage();
        quitGame();
    }
}

void onGameOverClick(std::uint32_t name) {
    if (picksTexture(name, ContentNames::NextStageButton)) {
        // startStage calls unloadStage again; deleting the now-null stage there does nothing.
        unloadStage();
        // Wraps to 0 after the last stage.
        state().stageIndex = (state().stageIndex + 1) % StageCount;
        state().playMode = PlayMode::Editing;
        startStage();
    } else if (picksTexture(name, ContentNames::TryAgainButton)) {
        retryStage(*currentStage);
        state().playMode = PlayMode::Editing;
    }
}

void mouse(int button, int buttonState, int x, int y) {
    lastMouseButton = button;
    const bool pressed = buttonState == GLUT_DOWN;
    std::uint32_t name = 0;
    // Releases and other buttons keep name 0 and reach no handler. endPick must follow pick at
    // once: it pops the projection that pick pushed and puts GL back in render mode.
    if (pressed && (button == GLUT_LEFT_BUTTON || button == GLUT_RIGHT_BUTTON)) {
        pick(x, y);
        name = pickedName(endPick());
    }

    if (pressed && button == GLUT_LEFT_BUTTON) {
        switch (state().screen) {
        case Screen::Title:
            onTitleClick(name);
            break;
        case Screen::HowToPlay1:
            onHowToPlay1Click(name);
            break;
        case Screen::HowToPlay2:
            onHowToPlay2Click(name);
            break;
        case Screen::HowToPlay3:
            onHowToPlay3Click(name);
            break;
        case Screen::StageSelect:
            onStageSelectClick(name);
            break;
        case Screen::Credits:
            onCreditsClick(name);
            break;
        case Screen::InGame:
            // Stored before dispatch so that the in-game handlers can use it; in a 600-pixel
            // window, y 0 becomes 599.
            lastPressX = static_cast<float>(x);
            lastPressY = static_cast<float>(windowHeight - y - 1);
            onInGameClick(name);
            break;
        }
    } else if (pressed && button == GLUT_RIGHT_BUTTON && state().screen == Screen::InGame &&
               state().playMode == PlayMode::Editing) {
        // A right press acts only while editing; in every other case it is picked but ignored.
        onEditingRightClick(*currentStage, name);
    }
    glutPostRedisplay();
}

void keyboard(unsigned char key, int, int) {
    if (state().screen == Screen::InGame) {
        // r and c are ignored after the attempt ends and while the camera flies; in Menu mode they
        // still act and leave the menu open.
        const bool resettable = state().playMode != PlayMode::GameOver && !camera.flying;
        if (key == EscapeKey) {
            // Escape is not blocked by a flight; from GameOver it opens the menu with GameOver
            // saved, and Resume returns to it.
            if (state().playMode == PlayMode::Menu)
                state().playMode = state().savedPlayMode;
            else
                openMenu();
            std::fputs("Toggled menu.\n", stdout);
        } else if (key == 'g' && state().playMode == PlayMode::Editing) {
            state().playMode = PlayMode::Running;
            std::fputs("Started the simulation.\n", stdout);
        } else if (key == 'r' && resettable) {
            // Without stopping first, the next tick would go on running the stage that was just
            // reset.
            stopRunning();
            retryStage(*currentStage);
        } else if (key == 'c' && resettable) {
            stopRunning();
            clearStage(*currentStage);
        }
    }
    glutPostRedisplay();
}

void keyboardUp(unsigned char, int, int) {
    glutPostRedisplay();
}

// Special keys change nothing; in the game they print a message.
void special(int, int, int) {
    if (state().screen == Screen::InGame)
        std::fputs("Unknown special key.\n", stderr);
    glutPostRedisplay();
}
