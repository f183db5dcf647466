// Renders every shipped stage through the game's own start-up, stage start and
// display callback, and prints per stage the median and 95th-percentile time
// of an in-game frame (scene plus HUD), the median processor time a frame
// takes over all the process's threads (steadier than the wall clock when the
// machine is busy), and the median time of a pick pass under the middle of the
// board. Each time includes glFinish, so the rasteriser's work is counted, not
// just the calls. Then it lets the game's own loop and 50 ms tick show each
// steady view of the stage as a player sees it, a second to settle and then
// three, and prints the processor time over all threads as a share of one
// core over those three: editing with the solver's winning arrows laid as a
// player lays them, the in-game menu over it, running from Go, the lose panel
// after a run that loses and the win panel after the winning run. A "-" marks
// a view the stage does not have: a stage without enemies cannot be lost, and
// winning the last stage goes on to the credits. Run from the project root
// (the game reads data/ relative to the working directory), with a display.
//
// With --hold STAGE VIEW (VIEW one of editing, menu, running, lose, win) it
// brings the game to that view of stage STAGE (1 to 6) the same way and then
// leaves it to glutMainLoop until the window is closed, so that tools outside
// the process (perf, /proc/PID/stat) can watch it.
#include "assets/data_paths.h"
#include "hud/screen_layouts.h"
#include "render/board.h"
#include "render/camera.h"
#include "shell/application.h"
#include "shell/game_state.h"
#include "shell/picking.h"
#include "stage/arrow_panel.h"
#include "stage/arrow_placement.h"
#include "stage/board_grid.h"
#include "tools/solver/random_layouts.h"
#include "tools/solver/stage_solver.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The value below which the given fraction of the sorted samples lie.
double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    const std::size_t index = static_cast<std::size_t>(fraction * (samples.size() - 1) + 0.5);
    return samples[index];
}

struct FrameTime {
    double wall;
    double processor;
};

FrameTime timeFrame() {
    const Clock::time_point start = Clock::now();
    const std::clock_t processorStart = std::clock();
    display();
    glFinish();
    return {milliseconds(Clock::now() - start),
            1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC};
}

double processorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

struct Share {
    double percent;
    double seconds;
    double framesPerSecond;
};

int framesShown = 0;

void countedDisplay() {
    ++framesShown;
    display();
}

// One turn of the game's loop as glutMainLoop runs it for a player.
// glutMainLoop cannot be left and entered again, so the loop is its event step
// with a 5 ms sleep where glutMainLoop waits for the next event or timer.
void loopTurn() {
    glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Turns the game's loop in the given play mode for at most the given time,
// or until the mode changes (a run that ends); the time it took.
double loopFor(PlayMode mode, double seconds) {
    const Clock::time_point start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    while (GameState::instance()->playMode == mode && elapsed() < seconds)
        loopTurn();
    return elapsed();
}

// What a view costs once shown: the frames that first show it draw the kept
// scenery and filter the HUD's pictures anew, and are let pass.
constexpr double SettleSeconds = 1.0;

// The game's loop left to show the given play mode for SettleSeconds, then
// for at most the given time, or until the mode changes: the processor time
// of all the process's threads over that time, in percent of one core, the
// time and the frames shown a second.
Share shareOfCore(PlayMode mode, double seconds) {
    GameState::instance()->playMode = mode;
    loopFor(mode, SettleSeconds);
    const double processorStart = processorSeconds();
    framesShown = 0;
    const double wall = loopFor(mode, seconds);
    return {100.0 * (processorSeconds() - processorStart) / wall, wall, framesShown / wall};
}

// Lays the arrows through the control panel's rules, as a player lays them,
// so the tiles show their arrows.
void layArrows(const std::vector<SolvedArrow>& arrows) {
    for (const SolvedArrow& arrow : arrows) {
        for (int selection = 1; selection <= 4; ++selection) {
            if (selectedDirection(selection) == arrow.direction)
                placeArrow(*currentStage, selection, TilePickBase + tileKey(arrow.i, arrow.j));
        }
    }
}

// Arrows that lose the current stage, and the ticks the losing run takes:
// none where the bunnies come to grief on their own, else the first of the
// random layouts a careless player might lay that loses. Played on the
// current stage, which is cleared afterwards. Only an enemy ends a run lost,
// so a stage without one has no losing arrows.
RunOutcome losingArrows(std::vector<SolvedArrow>& arrows) {
    arrows.clear();
    if (currentStage->enemies.empty())
        return {};
    RunOutcome outcome = playArrows(*currentStage, arrows);
    if (outcome.result != StepResult::Lost) {
        for (const std::vector<SolvedArrow>& layout :
             randomLayouts(*currentStage, GradeLayouts, GradeSeed)) {
            outcome = playArrows(*currentStage, layout);
            if (outcome.result == StepResult::Lost) {
                arrows = layout;
                break;
            }
        }
    }
    clearStage(*currentStage);
    return outcome;
}

// The game's loop run until the attempt under way has ended and the camera
// has landed: the tick that sees it landed shows the game-over panel, or the
// credits after the last stage is won.
void runToGameOverPanel() {
    GameState* state = GameState::instance();
    auto panelShown = [&] {
        if (state->screen != Screen::InGame)
            return true;
        const auto& panel = gameOverPanel->elements;
        return state->playMode == PlayMode::GameOver && !camera.flying &&
               (panel[WinBanner]->visible || panel[LoseBanner]->visible);
    };
    while (!panelShown())
        loopTurn();
}

// Lays the arrows on the cleared stage, plays all but the last of the ticks
// the attempt takes without drawing (up to a minute of the game's loop
// otherwise), and lets the game's loop play the last one, fly the camera and
// show the game-over panel.
void endAttempt(const std::vector<SolvedArrow>& arrows, int ticks) {
    clearStage(*currentStage);
    layArrows(arrows);
    Vector3* focus = nullptr;
    for (int tick = 1; tick < ticks; ++tick)
        currentStage->runningTick(focus);
    GameState::instance()->playMode = PlayMode::Running;
    runToGameOverPanel();
}

// The views a stage is held in, in the order they are measured: the lose
// panel before the win panel, since winning the last stage unloads it.
enum class View { Editing, Menu, Running, Lose, Win };

struct Shares {
    Share editing{};
    Share menu{};
    Share running{};
    // Not measured when the stage cannot be lost or no layout tried loses it.
    bool hasLosePanel = false;
    Share lose{};
    // Not measured when winning the stage goes on to the credits.
    bool hasWinPanel = false;
    Share win{};
};

// Brings the started stage to the given view as a player would, from editing
// with the solver's arrows, and measures each view up to it for the given
// time; with no time, only brings it there.
Shares showViews(int stage, View last, double seconds) {
    Shares shares;
    GameState* state = GameState::instance();
    auto measure = [&](Share& share, PlayMode mode) {
        if (seconds > 0.0)
            share = shareOfCore(mode, seconds);
        else
            state->playMode = mode;
    };
    const Solution solution = solveStage(stagePaths[stage], *assetRegistry);
    layArrows(solution.arrows);
    measure(shares.editing, PlayMode::Editing);
    if (last == View::Editing)
        return shares;

    state->savedPlayMode = PlayMode::Editing;
    measure(shares.menu, PlayMode::Menu);
    if (last == View::Menu)
        return shares;
    state->playMode = PlayMode::Editing;

    measure(shares.running, PlayMode::Running);
    if (last == View::Running)
        return shares;

    std::vector<SolvedArrow> losing;
    const RunOutcome lost = losingArrows(losing);
    shares.hasLosePanel = lost.result == StepResult::Lost;
    if (shares.hasLosePanel) {
        endAttempt(losing, lost.ticks);
        measure(shares.lose, PlayMode::GameOver);
    }
    if (last == View::Lose)
        return shares;

    endAttempt(solution.arrows, solution.ticks);
    shares.hasWinPanel = state->screen == Screen::InGame;
    if (shares.hasWinPanel)
        measure(shares.win, PlayMode::GameOver);
    return shares;
}

double timePick(int x, int y) {
    const Clock::time_point start = Clock::now();
    pick(x, y);
    endPick();
    glFinish();
    return milliseconds(Clock::now() - start);
}

// The view named on the command line, or false for none.
bool viewNamed(const char* name, View& view) {
    const std::pair<const char*, View> names[] = {{"editing", View::Editing},
                                                  {"menu", View::Menu},
                                                  {"running", View::Running},
                                                  {"lose", View::Lose},
                                                  {"win", View::Win}};
    for (const auto& [text, named] : names) {
        if (std::strcmp(name, text) == 0) {
            view = named;
            return true;
        }
    }
    return false;
}

// "-" for a view the stage does not have.
std::string percentOrDash(bool shown, const Share& share) {
    char text[16] = "-";
    if (shown)
        std::snprintf(text, sizeof text, "%.1f", share.percent);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    int frames = 300;
    int heldStage = 0;
    View heldView = View::Editing;
    if (argc == 4 && std::strcmp(argv[1], "--hold") == 0) {
        heldStage = std::atoi(argv[2]);
        if (heldStage < 1 || heldStage > StageCount || !viewNamed(argv[3], heldView)) {
            std::fputs("usage: render_benchmark [FRAMES] | --hold STAGE "
                       "editing|menu|running|lose|win\n",
                       stderr);
            return 2;
        }
    } else if (argc > 1) {
        frames = std::max(1, std::atoi(argv[1]));
    }
    constexpr int WarmUpFrames = 20;
    constexpr int Picks = 100;

    initWindow(&argc, argv);
    loadGame();
    // Let the window be mapped before anything is timed.
    for (int i = 0; i < 10; ++i)
        glutMainLoopEvent();

    constexpr double ShareSeconds = 3.0;
    glutTimerFunc(TickMilliseconds, timerTick, 0);
    glutDisplayFunc(countedDisplay);

    if (heldStage > 0) {
        GameState::instance()->stageIndex = heldStage - 1;
        startStage();
        showViews(heldStage - 1, heldView, 0.0);
        std::printf("holding stage %d, process %d\n", heldStage, static_cast<int>(getpid()));
        std::fflush(stdout);
        glutMainLoop();
        return 0;
    }

    std::printf("%-6s %7s %10s %10s %10s %10s %10s %10s %10s %10s %10s %10s %10s\n", "stage",
                "frames", "median_ms", "p95_ms", "cpu_ms", "pick_ms", "editing_%", "menu_%",
                "running_%", "running_s", "lose_%", "win_%", "shown_fps");
    for (int stage = 0; stage < StageCount; ++stage) {
        GameState::instance()->stageIndex = stage;
        startStage();
        for (int i = 0; i < WarmUpFrames; ++i) {
            timeFrame();
            glutMainLoopEvent();
        }
        std::vector<double> frameTimes;
        std::vector<double> processorTimes;
        for (int i = 0; i < frames; ++i) {
            const FrameTime time = timeFrame();
            frameTimes.push_back(time.wall);
            processorTimes.push_back(time.processor);
            glutMainLoopEvent();
        }
        // Right of the control panel, in the middle of the window: on the board.
        std::vector<double> pickTimes;
        for (int i = 0; i < Picks; ++i)
            pickTimes.push_back(timePick(windowWidth * 3 / 5, windowHeight / 2));
        const Shares shares = showViews(stage, View::Win, ShareSeconds);
        std::printf(
            "%-6d %7d %10.2f %10.2f %10.2f %10.2f %10.1f %10.1f %10.1f %10.1f %10s %10s %10.1f\n",
            stage + 1, frames, percentile(frameTimes, 0.5), percentile(frameTimes, 0.95),
            percentile(processorTimes, 0.5), percentile(pickTimes, 0.5), shares.editing.percent,
            shares.menu.percent, shares.running.percent, shares.running.seconds,
            percentOrDash(shares.hasLosePanel, shares.lose).c_str(),
            percentOrDash(shares.hasWinPanel, shares.win).c_str(), shares.editing.framesPerSecond);
        std::fflush(stdout);
        unloadStage();
    }
    quitGame();
}
