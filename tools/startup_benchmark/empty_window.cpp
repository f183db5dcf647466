// The floor of the start-up figures: an empty GLUT window of the game's size,
// position and display mode, cleared and swapped. Whatever the game takes
// beyond this program is the game's own.
#include <GL/freeglut.h>

namespace {

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Burrowbound");
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
