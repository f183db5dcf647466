#pragma once

// Asks for animateCameras(interval) to run once, interval milliseconds from now.
// The game links a GLUT timer; builds without a display link a recording one.
void armCameraTimer(int interval);
