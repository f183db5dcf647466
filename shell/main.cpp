#include "shell/application.h"
#include "shell/command_line.h"

#include <GL/freeglut.h>

int main(int argc, char** argv) {
    startLoading();
    initWindow(&argc, argv);
    loadGame();
    // Checked after glutInit, which may have removed GLUT's own options from argv.
    if (startsOnFirstStage(argc, argv))
        startStage();
    // The first tick is armed here; each tick arms the next one.
    glutTimerFunc(TickMilliseconds, timerTick, 0);
    glutMainLoop();
    return 0;
}
