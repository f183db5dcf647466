#include "shell/input.h"

#include "shell/game_state.h"

#include <GL/freeglut.h>

#include <cstdio>

namespace {

// GLUT button number of the last mouse event, press or release. The right
// button until the first event.
int lastMouseButton = GLUT_RIGHT_BUTTON;

} // namespace

void keyboard(unsigned char, int, int) {
    glutPostRedisplay();
}

void keyboardUp(unsigned char, int, int) {
    glutPostRedisplay();
}

void special(int, int, int) {
    if (GameState::instance()->screen == Screen::InGame)
        std::fputs("Unknown special key.\n", stderr);
    glutPostRedisplay();
}

void mouse(int button, int, int, int) {
    lastMouseButton = button;
    glutPostRedisplay();
}
