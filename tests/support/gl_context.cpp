#include "tests/support/gl_context.h"

#include <GL/freeglut.h>

void ensureGlContext() {
    static bool open = false;
    if (open)
        return;
    int argc = 1;
    char name[] = "burrowbound-test";
    char* argv[] = {name, nullptr};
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
