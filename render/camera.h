#pragma once

#include "render/vector3.h"

#include <vector>

// The one view of the stage: placed for each stage from its size, put back on
// request, and flown towards the spot where an attempt ended. The arithmetic
// needs no GL; the flight re-arms itself through a timer back-end chosen at link
// time (GLUT in the game, a recording one in the tests).
struct Camera {
    Vector3 eye;
    Vector3 centre;
    Vector3 up;
    // Unit forward x up.
    Vector3 right;
    // Unit forward x right: down the screen.
    Vector3 down;
    // Unit vector from eye towards centre.
    Vector3 forward;
    // World units per millisecond.
    float speed = 0.0f;
    bool flying = false;
    // The flight also stops within 3 units of this point; never moved.
    Vector3 stopPoint;
    Vector3 flightDirection;

    Camera() = default;
    // The eye's z is cameraDistance. Runs updateAxes.
    Camera(float eyeX, float eyeY, float centreX, float centreY, float centreZ, float upX,
           float upY, float upZ);
};

extern Camera camera;
// How far south of the board's middle the eye stands, set per stage from its
// rows: (rows * 0.5) / 2.7.
extern float cameraDistance;
// The cameras the flight timer steps, in order. Start-up adds camera once.
extern std::vector<Camera*> animatedCameras;

// tan(80 degrees) rounded to single precision: the eye stands this many times
// cameraDistance above the board, looking 10 degrees off the vertical.
constexpr float CameraHeightRatio = 5.6712842f;
// Both the eye and the look-at point sit this far west of the board's middle.
constexpr float CameraWestOffset = -1.3f;
// Light 0, homogeneous: a directional light from above, slightly from the -x
// and -z side. Set after the view transform, so it stays fixed in the world.
constexpr float LightPosition[4] = {-1.0f, 10.8f, -1.0f, 0.0f};
// The in-game perspective, which the display draws the stage through and
// picking reads it back through: the vertical field of view in degrees and
// the near and far planes; the aspect is the window's.
constexpr double StageFieldOfView = 75.0;
constexpr double StageNearPlane = 0.1;
constexpr double StageFarPlane = 100.0;
// The step of the flight timer, in milliseconds.
constexpr int FlightIntervalMilliseconds = 50;

// forward = centre - eye, right = forward x up, down = forward x right, then
// each normalised in that order.
void updateAxes(Camera& camera);

// Sets cameraDistance for a board of `rows` rows and rebuilds camera looking at
// it from the south, not flying.
void setupStageCamera(int rows);

// Moves the eye and look-at point back to where the stage started them. Up and
// the flight are left alone: a flight in progress goes on from there. The
// arrow buttons are not touched here; the callers that retry or clear a stage
// refresh them right after.
void resetCamera();

// Starts flying camera towards target (lifted one unit), planned to take
// durationMilliseconds, and takes the first step at once. While a timer chain is
// already running the new flight joins it instead of starting a second chain.
void startFlight(const Vector3& target, float durationMilliseconds);

// The flight timer: steps every flying camera by interval milliseconds and
// re-arms itself while any camera was flying at the start of its step.
void animateCameras(int interval);
