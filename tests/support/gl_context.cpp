/*
 * Gives tests a GL context from a single 64×64 freeglut window made on first use. It also resets
 * the viewport and both matrices so drawing coordinates map straight onto the window.
 */
#include "tests/support/gl_context.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

void waitForDisplay() {
    // Polls the X display up to 50 times, 100 ms apart, for about five seconds in all.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) {
            XCloseDisplay(display);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // Let glutInit report the display it could not open.
}

void ensureGlContext() {
    // The window is made once per process, and later calls reuse its context.
    static bool open = false;
    if (open)
        return;
    int argc = 1;
    char name[] = "burrowbound-test";
    char* argv[] = {name, nullptr};
    waitForDisplay();
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(64, 64);
    glutCreateWindow("Burrowbound test");
    open = true;
}

void openIdentityView() {
    ensureGlContext();
    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
