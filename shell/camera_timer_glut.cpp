/*
 * Arms GLUT's timer to call animateCameras once after interval milliseconds.
 */
#include "render/camera.h"
#include "render/camera_timer.h"

#include <GL/freeglut.h>

void armCameraTimer(int interval) {
    glutTimerFunc(static_cast<unsigned>(interval), animateCameras, interval);
}
