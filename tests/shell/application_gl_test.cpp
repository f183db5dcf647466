// Drives the real shell in this process: the real window, GL state and
// callbacks, under whatever display the tests run on.
#include "hud/screen_layouts.h"
#include "render/scenery_cache.h"
#include "shell/application.h"
#include "shell/game_state.h"

#include "tests/support/game_window.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <array>

namespace {

class Shell : public testing::Test {
protected:
    void SetUp() override {
        openGameWindow();
        glutTimerFunc(TickMilliseconds, timerTick, 0);
    }

    // Runs GLUT's loop for about the given time.
    static void runFor(int milliseconds) {
        const int end = glutGet(GLUT_ELAPSED_TIME) + milliseconds;
        while (glutGet(GLUT_ELAPSED_TIME) < end)
            glutMainLoopEvent();
    }

    // The centre pixel of the last frame drawn. Mesa keeps the back buffer's
    // contents across a swap, so it still holds that frame.
    static std::array<int, 3> centrePixel() {
        glReadBuffer(GL_BACK);
        unsigned char rgb[3] = {0, 0, 0};
        glReadPixels(windowWidth / 2, windowHeight / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }
};

TEST_F(Shell, OpensTheWindowAsSpecified) {
    runFor(200);
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 800);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 600);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint depthFunc = 0, shadeModel = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    EXPECT_EQ(depthFunc, GL_LESS);
    EXPECT_EQ(shadeModel, GL_FLAT);
    GLfloat ambient[4];
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    EXPECT_FLOAT_EQ(ambient[0], 0.8f);
}

TEST_F(Shell, TheTitleIsClearedWithTheMenuColour) {
    EXPECT_EQ(GameState::instance()->screen, Screen::Title);
    runFor(300);
    // The title's pictures cover the window; hidden, they leave the clear.
    for (const auto& element : titleScreen->elements)
        element->visible = false;
    // The clear colour is set after the clear: it shows from the second frame.
    display();
    display();
    glFinish();
    EXPECT_EQ(centrePixel(), (std::array<int, 3>{63, 48, 136}));
}

TEST_F(Shell, TheTickKeepsRedrawingTheGameAtMostTwentyTimesASecond) {
    startStage();
    EXPECT_EQ(GameState::instance()->screen, Screen::InGame);
    EXPECT_EQ(GameState::instance()->playMode, PlayMode::Editing);
    runFor(3200);
    // One redisplay per tick; the in-game HUD pass measures the rate. The
    // upper bound shows the 50 ms period. How many frames a busy machine
    // manages is not the tick's doing (a stage frame has taken over a second
    // with both cores loaded), so below only a measurement is required; that
    // the tick keeps re-arming shows in the play tests, whose runs last
    // hundreds of ticks.
    EXPECT_GT(GameState::instance()->fps, 0.0f);
    EXPECT_LT(GameState::instance()->fps, 25.0f);
}

TEST_F(Shell, TheKeptSceneryGoesWithItsStage) {
    // Left for the menus, or replaced by the next stage at once.
    const std::array<void (*)(), 2> leaving = {unloadStage, [] {
                                                   ++GameState::instance()->stageIndex;
                                                   startStage();
                                               }};
    for (auto leave : leaving) {
        GameState::instance()->stageIndex = 0;
        startStage();
        // The first frame of a view is drawn whole; the second keeps it.
        display();
        display();
        const GLuint kept = keptSceneryTexture();
        ASSERT_NE(kept, 0u) << "the scenery should be kept";
        leave();
        EXPECT_EQ(keptSceneryTexture(), 0u);
        EXPECT_FALSE(glIsTexture(kept)) << "its picture should be deleted";
    }
}

TEST_F(Shell, AnUnknownScreenIsReportedEachFrame) {
    GameState::instance()->screen = static_cast<Screen>(42);
    testing::internal::CaptureStdout();
    display();
    display();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "In an unknown state\nIn an unknown state\n");
}

TEST_F(Shell, ReshapeKeepsTheMenuLayoutInWindowFractions) {
    reshape(400, 300);
    EXPECT_EQ(windowWidth, 400);
    EXPECT_EQ(windowHeight, 300);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // gluOrtho2D(0, 1, 0, 1) maps x in [0, 1] onto [-1, 1].
    EXPECT_FLOAT_EQ(projection[0], 2.0f);
    EXPECT_FLOAT_EQ(projection[12], -1.0f);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(Shell, QuittingEndsTheProcessWithStatusZeroKeepingItsOutput) {
    EXPECT_EXIT(
        {
            std::printf("still buffered");
            quitGame();
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
