// Plays the game in this process: the real window, the shipped content and
// the real GLUT callbacks, clicked at pixel positions taken from the screen
// layouts and from the camera's projection of tile centres.
#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "hud/screen_layouts.h"
#include "render/camera.h"
#include "render/scene.h"
#include "render/scenery_cache.h"
#include "shell/application.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "shell/picking.h"
#include "sound/openal_sound.h"
#include "stage/arrow_panel.h"
#include "stage/board_grid.h"
#include "stage/stage.h"
#include "tools/solver/stage_solver.h"

#include "tests/support/exact_match.h"
#include "tests/support/game_window.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Pixel {
    int x;
    int y; // GLUT's: from the top
};

GameState& state() {
    return *GameState::instance();
}

class Game : public testing::Test {
protected:
    void SetUp() override {
        openGameWindow();
        display();
    }

    // The middle of a HUD element, as GLUT reports a mouse position.
    static Pixel centreOf(const HUDScreen* screen, int element) {
        const HUDElement* e = elementAt(*screen, static_cast<std::size_t>(element));
        const float x = (e->topLeft.x + e->bottomRight.x) / 2.0f * windowWidth;
        const float y = (e->topLeft.y + e->bottomRight.y) / 2.0f * windowHeight;
        return {static_cast<int>(x), windowHeight - static_cast<int>(y)};
    }

    // A press and a release of button at p, with a frame drawn after, as the
    // main loop would.
    static void click(Pixel p, int button = GLUT_LEFT_BUTTON) {
        mouse(button, GLUT_DOWN, p.x, p.y);
        mouse(button, GLUT_UP, p.x, p.y);
        display();
    }
    static void click(const HUDScreen* screen, int element, int button = GLUT_LEFT_BUTTON) {
        click(centreOf(screen, element), button);
    }
    static void press(unsigned char key) {
        keyboard(key, 0, 0);
        keyboardUp(key, 0, 0);
        display();
    }

    // Where the centre of tile (i, j) appears in the window, through the same
    // projection and view as the in-game frame.
    static Pixel tileCentre(int i, int j) { return project(currentStage->tiles[i][j].centre); }

    // Where a point of the board's world appears in the window.
    static Pixel project(const Vector3& centre) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        multiplyStageProjection(windowWidth, windowHeight);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        gluLookAt(camera.eye.x, camera.eye.y, camera.eye.z, camera.centre.x, camera.centre.y,
                  camera.centre.z, camera.up.x, camera.up.y, camera.up.z);
        GLdouble model[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        GLdouble x = 0, y = 0, z = 0;
        gluProject(centre.x, centre.y, centre.z, model, projection, viewport, &x, &y, &z);
        return {static_cast<int>(x), windowHeight - static_cast<int>(y)};
    }

    // A tile right of the control panel, where clicks reach the stage.
    static TileIndex tileRightOfPanel(int skip = 0) {
        for (std::size_t i = 0; i < currentStage->tiles.size(); ++i)
            for (std::size_t j = 0; j < currentStage->tiles[i].size(); ++j) {
                const Pixel p = tileCentre(static_cast<int>(i), static_cast<int>(j));
                if (p.x > 0.25 * windowWidth && p.x < windowWidth && p.y > 0 &&
                    p.y < windowHeight && skip-- == 0)
                    return {static_cast<int>(i), static_cast<int>(j)};
            }
        ADD_FAILURE() << "no tile lies right of the panel";
        return {0, 0};
    }

    static void clickTile(TileIndex t, int button = GLUT_LEFT_BUTTON) {
        click(tileCentre(t.i, t.j), button);
    }

    static Direction arrowOn(TileIndex t) {
        auto found = currentStage->arrows.find(tileKey(t.i, t.j));
        return found == currentStage->arrows.end() ? NONE : found->second->arrowDirection;
    }

    static void startFirstStage() {
        click(titleScreen, 0);
        click(stageSelectFrame, 4);
        ASSERT_EQ(state().screen, Screen::InGame);
    }

    static std::vector<bool> picturesShown() {
        std::vector<bool> shown;
        for (const auto& picture : stagePictures->elements)
            shown.push_back(picture->visible);
        return shown;
    }
};

TEST_F(Game, TheMenuScreensLeadWhereTheirButtonsSay) {
    const struct {
        Screen from;
        const HUDScreen* const* screen;
        int element;
        Screen to;
    } steps[] = {
        {Screen::Title, &titleScreen, 1, Screen::HowToPlay1},
        {Screen::HowToPlay1, &howToPlay1, 2, Screen::HowToPlay2},
        {Screen::HowToPlay2, &howToPlay2, 2, Screen::HowToPlay3},
        {Screen::HowToPlay3, &howToPlay3, 2, Screen::HowToPlay2},
        {Screen::HowToPlay2, &howToPlay2, 3, Screen::HowToPlay1},
        {Screen::HowToPlay1, &howToPlay1, 1, Screen::Title},
        {Screen::Title, &titleScreen, 1, Screen::HowToPlay1},
        {Screen::HowToPlay1, &howToPlay1, 2, Screen::HowToPlay2},
        {Screen::HowToPlay2, &howToPlay2, 1, Screen::Title},
        {Screen::Title, &titleScreen, 0, Screen::StageSelect},
        {Screen::StageSelect, &stageSelectFrame, 1, Screen::Title},
    };
    for (const auto& step : steps) {
        ASSERT_EQ(state().screen, step.from);
        click(*step.screen, step.element);
        EXPECT_EQ(state().screen, step.to) << "element " << step.element;
    }
}

TEST_F(Game, TheLastHowToPlayPageCancelsToTheTitle) {
    state().screen = Screen::HowToPlay3;
    display();
    click(howToPlay3, 1);
    EXPECT_EQ(state().screen, Screen::Title);
}

TEST_F(Game, AClickOnNothingButTheBackgroundDoesNothing) {
    click(titleScreen, 3);
    click(Pixel{windowWidth - 5, 5});
    EXPECT_EQ(state().screen, Screen::Title);
}

TEST_F(Game, AReleaseAloneDoesNothing) {
    const Pixel howTo = centreOf(titleScreen, 1);
    mouse(GLUT_LEFT_BUTTON, GLUT_UP, howTo.x, howTo.y);
    EXPECT_EQ(state().screen, Screen::Title);
    EXPECT_EQ(lastMouseButton, GLUT_LEFT_BUTTON);
}

TEST_F(Game, StageSelectionWrapsAroundBothWays) {
    click(titleScreen, 0);
    EXPECT_EQ(picturesShown(), (std::vector<bool>{true, false, false, false, false, false}));
    click(stageSelectFrame, 3); // left, drawn mirrored
    EXPECT_EQ(state().stageIndex, 5);
    EXPECT_EQ(picturesShown(), (std::vector<bool>{false, false, false, false, false, true}));
    click(stageSelectFrame, 2); // right
    EXPECT_EQ(state().stageIndex, 0);
    click(stageSelectFrame, 2);
    EXPECT_EQ(state().stageIndex, 1);
    EXPECT_EQ(picturesShown(), (std::vector<bool>{false, true, false, false, false, false}));
}

TEST_F(Game, QuittingFromTheTitleEndsWithStatusZero) {
    // The pick is made here: a forked child shares this process's X connection.
    const Pixel quit = centreOf(titleScreen, 2);
    pick(quit.x, quit.y);
    const std::uint32_t name = pickedName(endPick());
    ASSERT_EQ(name, assetRegistry->findTexture("button_quit")->textureId);
    EXPECT_EXIT(onTitleClick(name), testing::ExitedWithCode(0), "");
}

TEST_F(Game, PlayStartsTheSelectedStageInEditing) {
    click(titleScreen, 0);
    click(stageSelectFrame, 2);
    click(stageSelectFrame, 4);
    EXPECT_EQ(state().screen, Screen::InGame);
    EXPECT_EQ(state().playMode, PlayMode::Editing);
    EXPECT_EQ(state().stageIndex, 1);
    EXPECT_EQ(state().selectedArrow, 0);
}

TEST_F(Game, ArrowsArePlacedAndRevertedWithTheMouse) {
    startFirstStage();
    const int north = currentStage->arrowsLeft[NORTH];
    ASSERT_GT(north, 0) << "the first stage allows north arrows";
    click(inGameHUD, ArrowUpButton);
    EXPECT_EQ(state().selectedArrow, 1);

    const TileIndex tile = tileRightOfPanel();
    clickTile(tile);
    EXPECT_EQ(arrowOn(tile), NORTH);
    EXPECT_EQ(currentStage->arrowsLeft[NORTH], north - 1);

    testing::internal::CaptureStdout();
    clickTile(tile, GLUT_RIGHT_BUTTON);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Reverting a tile.\nreverting a tile (" +
                                                          std::to_string(tile.i) + ", " +
                                                          std::to_string(tile.j) + ")\n");
    EXPECT_EQ(arrowOn(tile), NONE);
    EXPECT_EQ(currentStage->arrowsLeft[NORTH], north);
}

TEST_F(Game, TheSelectedButtonPicksUnderItsSelectedLook) {
    startFirstStage();
    click(inGameHUD, ArrowUpButton);
    // Clicked again it now carries "arrow_up_selected", which no step matches.
    click(inGameHUD, ArrowUpButton);
    EXPECT_EQ(state().selectedArrow, 1);
}

TEST_F(Game, TheControlPanelIsHudEvenWhereNoButtonIs) {
    startFirstStage();
    click(inGameHUD, ArrowUpButton);
    // Below the go button, above the score: only the panel's background.
    click(Pixel{static_cast<int>(0.1 * windowWidth), static_cast<int>(0.2 * windowHeight)});
    click(Pixel{static_cast<int>(0.19 * windowWidth), static_cast<int>(0.5 * windowHeight)});
    EXPECT_TRUE(currentStage->arrows.empty());
    EXPECT_EQ(state().selectedArrow, 1);
}

std::uint32_t nameUnder(int x, int y) {
    pick(x, y);
    return pickedName(endPick());
}

TEST_F(Game, TheStageStartsOnePixelRightOfTheControlPanel) {
    startFirstStage();
    const int edge = windowWidth / 5;
    const int y = windowHeight / 2;
    // Left of the edge the panel's background, right of it the grass, which
    // carries the name of everything drawn after the tiles.
    EXPECT_EQ(nameUnder(edge, y), assetRegistry->findTexture("game_control_panel")->textureId);
    EXPECT_EQ(nameUnder(edge + 1, y), 500u);
    const TileIndex tile = tileRightOfPanel();
    const Pixel centre = tileCentre(tile.i, tile.j);
    EXPECT_EQ(nameUnder(centre.x, centre.y), 1000u + tileKey(tile.i, tile.j));
    // With the menu up, the same spot is the menu's or nothing's.
    state().playMode = PlayMode::Menu;
    EXPECT_LT(nameUnder(centre.x, centre.y), 500u);
}

TEST_F(Game, AClickOnTheBunnyFindsTheTileBehindIt) {
    startFirstStage();
    ASSERT_FALSE(currentStage->bunnies.empty());
    // The tiles are drawn before everything that stands on them, so the first
    // record under the bunny is the floor's.
    const Pixel bunny = project(currentStage->bunnies.front()->position);
    ASSERT_GT(bunny.x, 0.2 * windowWidth) << "the bunny must stand right of the panel";
    const std::uint32_t name = nameUnder(bunny.x, bunny.y);
    EXPECT_GE(name, 1000u);
    EXPECT_LT(name, 1000u + tileKey(static_cast<int>(currentStage->description.xSize),
                                    static_cast<int>(currentStage->description.ySize)));
}

TEST_F(Game, RightClicksRevertOnlyWhileEditing) {
    startFirstStage();
    click(inGameHUD, ArrowUpButton);
    const TileIndex tile = tileRightOfPanel();
    clickTile(tile);
    for (PlayMode mode : {PlayMode::Running, PlayMode::Menu, PlayMode::GameOver}) {
        state().playMode = mode;
        clickTile(tile, GLUT_RIGHT_BUTTON);
        EXPECT_EQ(arrowOn(tile), NORTH);
    }
}

// The stage's part of the last frame drawn, right of the control panel (whose
// frame rate changes from frame to frame), every pixel's red, green and blue.
// Mesa keeps the back buffer's contents across a swap.
std::vector<unsigned char> lastStagePicture() {
    const int left = static_cast<int>(ControlPanelRight * windowWidth) + 1;
    const int width = windowWidth - left;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * windowHeight * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left, 0, width, windowHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Pixels more than a rounding step of the driver's apart.
int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int count = 0;
    for (std::size_t p = 0; p + 2 < a.size(); p += 3) {
        bool near = true;
        for (std::size_t c = 0; c < 3; ++c)
            near = near && std::abs(a[p + c] - b[p + c]) <= 2;
        count += !near;
    }
    return count;
}

TEST_F(Game, TheFrameAfterAPressOnTheBoardShowsWhatTheFrameBeforeIt) {
    // A press that changes nothing still draws the scene for selection, which
    // binds the tiles' pictures; the frame after it starts from the kept
    // scenery and draws the carrot and the actors over it. Drawn with the
    // last tile's picture they differed in some 700 pixels.
    startFirstStage();
    for (PlayMode mode : {PlayMode::Editing, PlayMode::Running}) {
        SCOPED_TRACE(mode == PlayMode::Editing ? "editing" : "running");
        state().playMode = mode;
        // The second frame of a view keeps the scenery, the third is a copy.
        display();
        display();
        display();
        const auto before = lastStagePicture();
        setSceneryCache(false);
        display();
        const auto whole = lastStagePicture();
        setSceneryCache(true);
        display();
        display();
        clickTile(tileRightOfPanel(), GLUT_RIGHT_BUTTON);
        const auto afterPress = lastStagePicture();
        EXPECT_EQ(differingPixels(afterPress, before), 0);
        // Drawn upside down and copied, the scenery may round a pixel on an
        // edge otherwise than drawn whole; no more than that.
        EXPECT_LE(differingPixels(afterPress, whole), 4);
    }
}

TEST_F(Game, GoRunsAndResetStopsKeepingTheArrows) {
    startFirstStage();
    click(inGameHUD, ArrowUpButton);
    const TileIndex tile = tileRightOfPanel();
    clickTile(tile);
    click(inGameHUD, GoButton);
    EXPECT_EQ(state().playMode, PlayMode::Running);
    click(inGameHUD, ResetButton);
    EXPECT_EQ(state().playMode, PlayMode::Editing);
    EXPECT_EQ(arrowOn(tile), NORTH);
    // In editing, reset clears the board.
    click(inGameHUD, ResetButton);
    EXPECT_EQ(arrowOn(tile), NONE);
    EXPECT_EQ(currentStage->arrowsLeft[NORTH], currentStage->description.northArrows);
}

TEST_F(Game, TheMenuCoversTheStageAndRemembersTheMode) {
    startFirstStage();
    click(inGameHUD, ArrowUpButton);
    click(inGameHUD, GoButton);
    click(inGameHUD, MenuButton);
    EXPECT_EQ(state().playMode, PlayMode::Menu);
    EXPECT_EQ(state().savedPlayMode, PlayMode::Running);
    // Over the stage, but the menu takes the click and no arrow is laid.
    state().savedPlayMode = PlayMode::Editing;
    clickTile(tileRightOfPanel());
    EXPECT_TRUE(currentStage->arrows.empty());
    click(inGameMenu, 0);
    EXPECT_EQ(state().playMode, PlayMode::Editing);
}

TEST_F(Game, LeavingThroughTheMenuComesBackOnStageOne) {
    click(titleScreen, 0);
    click(stageSelectFrame, 2);
    click(stageSelectFrame, 4);
    press(27);
    click(inGameMenu, 1);
    EXPECT_EQ(state().screen, Screen::StageSelect);
    EXPECT_EQ(state().stageIndex, 0);
    EXPECT_EQ(picturesShown(), (std::vector<bool>{true, false, false, false, false, false}));
    click(stageSelectFrame, 4);
    press(27);
    click(inGameMenu, 2);
    EXPECT_EQ(state().screen, Screen::Title);
}

TEST_F(Game, AfterALossOnlyTryAgainCanBeClicked) {
    startFirstStage();
    state().playMode = PlayMode::GameOver;
    state().won = false;
    showGameOverPanel(false);
    click(gameOverPanel, NextStageButton);
    EXPECT_EQ(state().playMode, PlayMode::GameOver);
    EXPECT_EQ(state().stageIndex, 0);
    click(gameOverPanel, TryAgainButton);
    EXPECT_EQ(state().playMode, PlayMode::Editing);
}

TEST_F(Game, AfterAWinTheNextStageButtonStartsTheNextStage) {
    startFirstStage();
    state().playMode = PlayMode::GameOver;
    state().won = true;
    showGameOverPanel(true);
    click(gameOverPanel, NextStageButton);
    EXPECT_EQ(state().screen, Screen::InGame);
    EXPECT_EQ(state().playMode, PlayMode::Editing);
    EXPECT_EQ(state().stageIndex, 1);
}

// Runs the main loop, with the game's tick armed, until done holds or about
// limitMs have passed; gives whether done held.
template <typename Done> bool runUntil(Done done, int limitMs) {
    const int end = glutGet(GLUT_ELAPSED_TIME) + limitMs;
    while (!done() && glutGet(GLUT_ELAPSED_TIME) < end)
        glutMainLoopEvent();
    return done();
}

// The panel button of each direction.
int buttonFor(Direction d) {
    switch (d) {
    case NORTH:
        return ArrowUpButton;
    case SOUTH:
        return ArrowDownButton;
    case EAST:
        return ArrowRightButton;
    default:
        return ArrowLeftButton;
    }
}

TEST_F(Game, AWonStageShowsTheNextStageButtonOnceTheCameraLands) {
    glutTimerFunc(TickMilliseconds, timerTick, 0);
    startFirstStage();
    // The shipped stage's way through, found by playing it headless.
    const Solution solution = solveStage(stagePaths[0], *assetRegistry);
    ASSERT_TRUE(solution.solved);
    for (const SolvedArrow& arrow : solution.arrows) {
        click(inGameHUD, buttonFor(arrow.direction));
        const Pixel tile = tileCentre(arrow.i, arrow.j);
        if (tile.x > 0.2 * windowWidth)
            click(tile);
        else // behind the control panel: only its pick name reaches it
            onEditingClick(*currentStage, 1000 + tileKey(arrow.i, arrow.j));
        ASSERT_EQ(arrowOn({arrow.i, arrow.j}), arrow.direction);
    }
    click(inGameHUD, GoButton);
    const int limitMs = solution.ticks * static_cast<int>(TickMilliseconds) * 4 + 10000;
    ASSERT_TRUE(runUntil([] { return state().playMode == PlayMode::GameOver; }, limitMs));
    EXPECT_TRUE(state().won);
    EXPECT_FALSE(elementAt(*gameOverPanel, NextStageButton)->visible);
    ASSERT_TRUE(runUntil([] { return elementAt(*gameOverPanel, WinBanner)->visible; }, 10000));
    EXPECT_FALSE(camera.flying);
    EXPECT_FALSE(elementAt(*gameOverPanel, LoseBanner)->visible);
    click(gameOverPanel, NextStageButton);
    EXPECT_EQ(state().screen, Screen::InGame);
    EXPECT_EQ(state().playMode, PlayMode::Editing);
    EXPECT_EQ(state().stageIndex, 1);
    EXPECT_TRUE(currentStage->arrows.empty());
}

TEST_F(Game, ALostStageIsRetriedWithTheSameArrows) {
    glutTimerFunc(TickMilliseconds, timerTick, 0);
    click(titleScreen, 0);
    click(stageSelectFrame, 2);
    click(stageSelectFrame, 4);
    ASSERT_EQ(state().stageIndex, 1);
    const RunOutcome unturned = playArrows(*currentStage, {});
    ASSERT_EQ(unturned.result, StepResult::Lost) << "the second stage is lost without arrows";
    currentStage->restart();
    click(inGameHUD, GoButton);
    const int limitMs = unturned.ticks * static_cast<int>(TickMilliseconds) * 4 + 10000;
    ASSERT_TRUE(runUntil([] { return state().playMode == PlayMode::GameOver; }, limitMs));
    EXPECT_FALSE(state().won);
    ASSERT_TRUE(runUntil([] { return elementAt(*gameOverPanel, LoseBanner)->visible; }, 10000));
    EXPECT_TRUE(elementAt(*gameOverPanel, TryAgainButton)->visible);
    EXPECT_FALSE(elementAt(*gameOverPanel, NextStageButton)->visible);
    EXPECT_FALSE(elementAt(*gameOverPanel, WinBanner)->visible);
    click(gameOverPanel, TryAgainButton);
    EXPECT_EQ(state().playMode, PlayMode::Editing);
    EXPECT_EQ(state().stageIndex, 1);
    EXPECT_EQ(currentStage->score, 0);
    // Running again, the run can be stopped as before.
    testing::internal::CaptureStdout();
    press('g');
    press('r');
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Started the simulation.\nStopped the simulation.\n");
    EXPECT_EQ(state().playMode, PlayMode::Editing);
}

TEST_F(Game, WinningTheLastStageLeadsToTheCreditsOnceLanded) {
    state().stageIndex = 5;
    startStage();
    state().playMode = PlayMode::GameOver;
    state().won = true;
    camera.flying = true;
    timerTick(0);
    EXPECT_EQ(state().screen, Screen::InGame);
    camera.flying = false;
    timerTick(0);
    EXPECT_EQ(state().screen, Screen::Credits);
}

TEST_F(Game, CreditsLeadToTheTitleOrEndTheGame) {
    state().screen = Screen::Credits;
    display();
    click(creditsScreen, 0);
    EXPECT_EQ(state().screen, Screen::Title);
}

struct KeyCase {
    PlayMode from;
    unsigned char key;
    PlayMode to;
    const char* printed;
};

TEST_F(Game, KeysActByPlayMode) {
    const KeyCase cases[] = {
        {PlayMode::Editing, 27, PlayMode::Menu, "Toggled menu.\n"},
        {PlayMode::Running, 27, PlayMode::Menu, "Toggled menu.\n"},
        {PlayMode::GameOver, 27, PlayMode::Menu, "Toggled menu.\n"},
        {PlayMode::Editing, 'g', PlayMode::Running, "Started the simulation.\n"},
        {PlayMode::Running, 'g', PlayMode::Running, ""},
        {PlayMode::Editing, 'G', PlayMode::Editing, ""},
        {PlayMode::Running, 'r', PlayMode::Editing, "Stopped the simulation.\n"},
        {PlayMode::Running, 'c', PlayMode::Editing, "Stopped the simulation.\n"},
        {PlayMode::Editing, 'r', PlayMode::Editing, ""},
        {PlayMode::Menu, 'r', PlayMode::Menu, ""},
        {PlayMode::Menu, 'c', PlayMode::Menu, ""},
        {PlayMode::GameOver, 'r', PlayMode::GameOver, ""},
        {PlayMode::Running, 'x', PlayMode::Running, ""},
    };
    startFirstStage();
    for (const KeyCase& c : cases) {
        state().playMode = c.from;
        testing::internal::CaptureStdout();
        press(c.key);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.key;
        EXPECT_EQ(state().playMode, c.to) << c.key;
    }
}

TEST_F(Game, EscapeClosesTheMenuBackToTheRememberedMode) {
    startFirstStage();
    state().playMode = PlayMode::GameOver;
    press(27);
    press(27);
    EXPECT_EQ(state().playMode, PlayMode::GameOver);
}

TEST_F(Game, ResetKeysWaitForTheCameraToLand) {
    startFirstStage();
    click(inGameHUD, ArrowUpButton);
    const TileIndex tile = tileRightOfPanel();
    clickTile(tile);
    camera.flying = true;
    press('c');
    EXPECT_EQ(arrowOn(tile), NORTH);
    camera.flying = false;
    press('r');
    EXPECT_EQ(arrowOn(tile), NORTH);
    press('c');
    EXPECT_EQ(arrowOn(tile), NONE);
}

TEST_F(Game, SpecialKeysAreReportedOnlyInTheGame) {
    testing::internal::CaptureStderr();
    special(GLUT_KEY_UP, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    startFirstStage();
    testing::internal::CaptureStderr();
    special(GLUT_KEY_F1, 0, 0);
    special(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unknown special key.\nUnknown special key.\n");
}

TEST_F(Game, KeysOutsideTheGameDoNothing) {
    testing::internal::CaptureStdout();
    press(27);
    press('g');
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(state().screen, Screen::Title);
}

// The game with a sound device open: OpenAL's null device, which plays
// nothing but is opened and closed like a real one.
class GameWithSound : public Game {
protected:
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 1);
        Game::SetUp();
    }
    void TearDown() override { shutdownSound(); }
};

// A stage file that turns out broken after start-up, with the music playing,
// ends the game with the loader's message, status -1 and nothing more: the
// sound device is closed before the end, so OpenAL has nothing to complain of.
TEST_F(GameWithSound, AStageFaultAfterStartUpEndsWithOnlyItsMessage) {
    // A fresh process for the death test, so that it has OpenAL's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = testing::TempDir() + "broken_stage.xml";
    std::ofstream(path) << "<stage xSize='3' ySize='3' name='a' extra='1'/>";
    stagePaths[0] = path.c_str();
    EXPECT_EXIT(startStage(), testing::ExitedWithCode(255),
                exactly("StageLoader: not the right amount of attributes\n"
                        " --> expected 3, found 4\n"));
}

} // namespace
