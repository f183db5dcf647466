#include "shell/application.h"

#include "assets/asset_registry.h"
#include "assets/content_names.h"
#include "assets/data_paths.h"
#include "assets/fault.h"
#include "hud/screen_layouts.h"
#include "render/board.h"
#include "render/camera.h"
#include "render/gl_capabilities.h"
#include "render/scene.h"
#include "render/scenery_cache.h"
#include "render/shader_profiles.h"
#include "shell/frame_rate.h"
#include "shell/game_state.h"
#include "shell/input.h"
#include "sound/openal_sound.h"
#include "sound/sound.h"
#include "stage/arrow_panel.h"
#include "stage/stage.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

int windowWidth = 800;
int windowHeight = 600;
Stage* currentStage = nullptr;

// LeakSanitizer's check, linked in only in a sanitized build. LSan checks at
// exit, which the quit path never reaches, so quitGame asks for it itself.
extern "C" void __lsan_do_leak_check() __attribute__((weak));

namespace {

FrameRateMeter frameRate;

// What startLoading's thread reads and loads, for loadGame.
struct EarlyLoading {
    std::thread thread;
    RegistryFiles files;
    bool soundDeviceOpened = false;
    // What the sound's start printed, in order, held back until its turn.
    std::string soundMessages;
};
// Null unless startLoading ran and loadGame has not yet taken its work.
EarlyLoading* earlyLoading = nullptr;

// Waits for startLoading's thread; the work is loadGame's to take from then.
void finishEarlyLoading() {
    if (earlyLoading && earlyLoading->thread.joinable())
        earlyLoading->thread.join();
}

// At an exit before loadGame: no library may be torn down under the thread,
// and the sound device it opened is closed, so that OpenAL has nothing to say
// about it. Nothing it found is reported: the process never got that far.
void abandonEarlyLoading() {
    if (!earlyLoading)
        return;
    finishEarlyLoading();
    shutdownSound();
}

// The menu screens' background, (63, 48, 136) / 255.
constexpr GLfloat MenuClearColour[4] = {63.0f / 255.0f, 48.0f / 255.0f, 136.0f / 255.0f, 1.0f};
// The sky behind a stage, (68, 119, 203) / 255.
constexpr GLfloat StageClearColour[4] = {68.0f / 255.0f, 119.0f / 255.0f, 203.0f / 255.0f, 1.0f};

// The one way a content fault ends the game. Its message is out already; the
// sound device is closed before the end, so that OpenAL adds no complaint of
// its own to standard error. The end is immediate, as in quitGame: exit would
// run GLUT's own exit handler, which destroys the window and so calls its
// close callback, quitGame, which ends with status 0 instead.
[[noreturn]] void endOnFault(int status) {
    shutdownSound();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

void setOrthographicHudProjection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The HUD screens of a screen other than the game; on stage select the
// pictures come first, so the one shown lies over the frame's background.
void drawMenuScreen(Screen screen, GLint renderMode) {
    switch (screen) {
    case Screen::Title:
        drawScreen(*titleScreen, renderMode);
        break;
    case Screen::HowToPlay1:
        drawScreen(*howToPlay1, renderMode);
        break;
    case Screen::HowToPlay2:
        drawScreen(*howToPlay2, renderMode);
        break;
    case Screen::HowToPlay3:
        drawScreen(*howToPlay3, renderMode);
        break;
    case Screen::StageSelect:
        drawScreen(*stagePictures, renderMode);
        drawScreen(*stageSelectFrame, renderMode);
        break;
    case Screen::Credits:
        drawScreen(*creditsScreen, renderMode);
        break;
    case Screen::InGame:
        break;
    }
}

void drawStage(GLint renderMode) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    multiplyStageProjection(windowWidth, windowHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Only a run moves the actors; in every other mode they are kept with the
    // scenery.
    keepStillActors(GameState::instance()->playMode != PlayMode::Running);
    drawScene(*currentStage, renderMode);

    setOrthographicHudProjection();
    drawInGameHud(renderMode);
}

} // namespace

void drawInGameHud(int renderMode) {
    glClear(GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 1.0f);
    frameRate.countFrame(glutGet(GLUT_ELAPSED_TIME), GameState::instance()->fps);
    glEnable(GL_LIGHTING);
    glPopMatrix();

    glPushMatrix();
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    drawScreen(*inGameHUD, renderMode);
    const PlayMode mode = GameState::instance()->playMode;
    if (mode == PlayMode::Menu)
        drawScreen(*inGameMenu, renderMode);
    else if (mode == PlayMode::GameOver)
        drawScreen(*gameOverPanel, renderMode);
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

void initWindow(int* argc, char** argv) {
    windowWidth = 800;
    windowHeight = 600;
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(windowWidth, windowHeight);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Burrowbound");
    // The extension entry points exist only once there is a context.
    initGlCapabilities();

    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutKeyboardUpFunc(keyboardUp);
    glutMouseFunc(mouse);
    glutSpecialFunc(special);
    // A held key gives one press and one release.
    glutIgnoreKeyRepeat(1);
    // The window manager's close box takes the Quit buttons' road, releasing
    // everything and closing the sound device, instead of GLUT's own exit.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    glutCloseFunc(quitGame);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The depth function stays GL_LESS: the HUD's draw order relies on it.

    const GLfloat diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat ambient[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat specular[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);

    glShadeModel(GL_FLAT);
}

void startLoading() {
    fillDataPaths();
    earlyLoading = new EarlyLoading;
    // Opening the device hides standard error for a moment, so it happens
    // here, before any other thread runs and before the window can print.
    earlyLoading->soundDeviceOpened = openSoundDevice(earlyLoading->soundMessages);
    std::atexit(abandonEarlyLoading);
    // The paths are taken now: loadGame fills the table again.
    auto work = [loading = earlyLoading, textures = texturesPath, meshes = meshesPath,
                 sounds = soundsPath] {
        loading->files = readRegistryFiles(textures, meshes);
        if (loading->soundDeviceOpened)
            loadSounds(sounds, loading->soundMessages);
    };
    try {
        earlyLoading->thread = std::thread(work);
    } catch (const std::system_error&) {
        // No thread to be had: the same work, only not overlapped.
        work();
    }
}

void loadGame() {
    setFaultHandler(endOnFault);
    fillDataPaths();
    GameState::instance();
    lastMouseButton = 2;
    if (earlyLoading) {
        finishEarlyLoading();
        assetRegistry = new AssetRegistry(std::move(earlyLoading->files));
        loadProfiles(shadersPath);
        std::fputs(earlyLoading->soundMessages.c_str(), stderr);
        delete earlyLoading;
        earlyLoading = nullptr;
    } else {
        assetRegistry = new AssetRegistry();
        loadProfiles(shadersPath);
        initSound();
    }
    animatedCameras.push_back(&camera);
    buildTitleScreen();
    buildStageSelect();
    buildHowToPlay1();
    buildHowToPlay2();
    buildHowToPlay3();
    buildInGameHUD(windowWidth, windowHeight);
    bindFrameRate(&GameState::instance()->fps);
    buildInGameMenu();
    buildGameOverPanel();
    buildCredits();
    // The music loops for the life of the process.
    playSound(ContentNames::MusicSound, true, Vector3(0.0f, 0.0f, 0.0f));
}

void display() {
    glShadeModel(GL_FLAT);
    GLint renderMode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &renderMode);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);

    const Screen screen = GameState::instance()->screen;
    switch (screen) {
    case Screen::Title:
    case Screen::HowToPlay1:
    case Screen::HowToPlay2:
    case Screen::HowToPlay3:
    case Screen::StageSelect:
    case Screen::Credits:
        // Set after the clear, so it takes effect from the next frame.
        glClearColor(MenuClearColour[0], MenuClearColour[1], MenuClearColour[2],
                     MenuClearColour[3]);
        glDisable(GL_LIGHTING);
        drawMenuScreen(screen, renderMode);
        break;
    case Screen::InGame:
        drawStage(renderMode);
        break;
    default:
        std::fputs("In an unknown state\n", stdout);
        break;
    }
    glutSwapBuffers();
}

void reshape(int width, int height) {
    windowWidth = width;
    windowHeight = height;
    glViewport(0, 0, width, height);
    if (GameState::instance()->screen != Screen::InGame) {
        // In the game the display sets its projections every frame.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluOrtho2D(0, 1, 0, 1);
        glMatrixMode(GL_MODELVIEW);
    }
    glutPostRedisplay();
}

void timerTick(int value) {
    GameState* state = GameState::instance();
    if (state->screen == Screen::InGame && state->playMode != PlayMode::Running) {
        // Bonuses spin in every play mode, also while the player edits; a
        // running tick spins them itself.
        currentStage->spinBonuses();
    }
    if (state->screen == Screen::InGame && state->playMode == PlayMode::GameOver &&
        !camera.flying) {
        // Every tick after the camera has landed; it only sets flags.
        if (state->won && state->stageIndex == StageCount - 1) {
            unloadStage();
            state->screen = Screen::Credits;
        } else {
            showGameOverPanel(state->won);
        }
    }
    if (state->screen == Screen::InGame && state->playMode == PlayMode::Running) {
        Vector3* focus = nullptr;
        const StepResult result = currentStage->runningTick(focus);
        if (result != StepResult::Continue) {
            state->won = result == StepResult::Won;
            // Hidden while the camera flies; shown once it has landed.
            hideGameOverPanel();
            if (focus)
                startFlight(*focus, 1500.0f);
            state->playMode = PlayMode::GameOver;
        }
    }
    glutPostRedisplay();
    // Re-armed unconditionally, in every screen, for the life of the process.
    glutTimerFunc(TickMilliseconds, timerTick, value);
}

void startStage() {
    GameState* state = GameState::instance();
    // A stage left without unloadStage is replaced here, not leaked.
    unloadStage();
    currentStage = new Stage(stagePaths[state->stageIndex]);
    setupStageCamera(static_cast<int>(currentStage->description.ySize));
    buildGrassList(*currentStage);
    glClearColor(StageClearColour[0], StageClearColour[1], StageClearColour[2],
                 StageClearColour[3]);
    state->screen = Screen::InGame;
    state->playMode = PlayMode::Editing;
    refreshArrowButtons();
    bindStageTexts(currentStage->arrowsLeft, currentStage->description.name.c_str(),
                   &currentStage->score);
}

void unloadStage() {
    delete currentStage;
    currentStage = nullptr;
    // The picture of its scenery (some 4 MB at 800 x 600) goes with it.
    releaseSceneryCache();
}

void quitGame() {
    releaseScreens();
    GameState::release();
    delete assetRegistry;
    assetRegistry = nullptr;
    releaseProfiles();
    releaseSceneryCache();
    shutdownSound();
    releaseDataPaths();
    // Whatever is still held now and no longer reachable was never released.
    if (__lsan_do_leak_check)
        __lsan_do_leak_check();
    // Ends at once: no GLUT clean-up and no static destructors. The buffered
    // streams are flushed first so that nothing already printed is lost.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
}
