// Renders every shipped stage through the game's own start-up, stage start and
// display callback, and prints per stage the median and 95th-percentile time
// of an in-game frame (scene plus HUD), the median processor time a frame
// takes over all the process's threads (steadier than the wall clock when the
// machine is busy), and the median time of a pick pass under the middle of the
// board. Each time includes glFinish, so the rasteriser's work is counted, not
// just the calls. Then it lays the solver's winning arrows as a player would
// and lets the game's own loop and 50 ms tick run the stage as the player sees
// it, first in editing, then running from Go, and prints the processor time over all threads as a
// share of one core over that time. Run from the project root (the game reads data/ relative to the
// working directory), with a display.
#include "assets/data_paths.h"
#include "render/board.h"
#include "shell/application.h"
#include "shell/game_state.h"
#include "shell/picking.h"
#include "stage/arrow_placement.h"
#include "stage/board_grid.h"
#include "tools/solver/stage_solver.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <time.h>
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

// The game's loop, as glutMainLoop runs it for a player, left to run in the
// given play mode for at most the given time, or until the mode changes (a
// run that ends): the processor time of all the process's threads over that
// time, in percent of one core, and the time. glutMainLoop cannot be left and
// entered again, so the loop is its event step with a 5 ms sleep where
// glutMainLoop waits for the next event or timer.
Share shareOfCore(PlayMode mode, double seconds) {
    GameState::instance()->playMode = mode;
    const Clock::time_point start = Clock::now();
    const double processorStart = processorSeconds();
    framesShown = 0;
    while (GameState::instance()->playMode == mode &&
           std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return {100.0 * (processorSeconds() - processorStart) / wall, wall, framesShown / wall};
}

// Lays the solver's way through the current stage through the control
// panel's rules, so the tiles show their arrows.
void layWinningArrows(int stage) {
    const Solution solution = solveStage(stagePaths[stage], *assetRegistry);
    for (const SolvedArrow& arrow : solution.arrows) {
        for (int selection = 1; selection <= 4; ++selection) {
            if (selectedDirection(selection) == arrow.direction)
                placeArrow(*currentStage, selection, TilePickBase + tileKey(arrow.i, arrow.j));
        }
    }
}

double timePick(int x, int y) {
    const Clock::time_point start = Clock::now();
    pick(x, y);
    endPick();
    glFinish();
    return milliseconds(Clock::now() - start);
}

} // namespace

int main(int argc, char** argv) {
    int frames = 300;
    if (argc > 1)
        frames = std::max(1, std::atoi(argv[1]));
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

    std::printf("%-6s %7s %10s %10s %10s %10s %10s %10s %10s %10s\n", "stage", "frames",
                "median_ms", "p95_ms", "cpu_ms", "pick_ms", "editing_%", "running_%", "running_s",
                "shown_fps");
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
        layWinningArrows(stage);
        const Share editing = shareOfCore(PlayMode::Editing, ShareSeconds);
        const Share running = shareOfCore(PlayMode::Running, ShareSeconds);
        std::printf("%-6d %7d %10.2f %10.2f %10.2f %10.2f %10.1f %10.1f %10.1f %10.1f\n", stage + 1,
                    frames, percentile(frameTimes, 0.5), percentile(frameTimes, 0.95),
                    percentile(processorTimes, 0.5), percentile(pickTimes, 0.5), editing.percent,
                    running.percent, running.seconds, editing.framesPerSecond);
        std::fflush(stdout);
        unloadStage();
    }
    quitGame();
}
