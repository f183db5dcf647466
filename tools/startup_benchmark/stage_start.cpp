// The game's own start-up and main loop, started on the stage given as the
// first argument (1 to 6) as "-g" starts the first: lets the benchmark see
// any stage's first frames from outside the process.
#include "assets/data_paths.h"
#include "shell/application.h"
#include "shell/game_state.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const int stage = argc > 1 ? std::atoi(argv[1]) : 0;
    if (stage < 1 || stage > StageCount) {
        std::fprintf(stderr, "usage: %s STAGE (1 to %d)\n", argv[0], StageCount);
        return 2;
    }
    startLoading();
    initWindow(&argc, argv);
    loadGame();
    GameState::instance()->stageIndex = stage - 1;
    startStage();
    glutTimerFunc(TickMilliseconds, timerTick, 0);
    glutMainLoop();
    return 0;
}
