#include "render/camera.h"
#include "render/camera_timer.h"

namespace {

// How close to the board, and to its stop point, the eye may come.
constexpr double StopDistance = 3.0;

// True while a timer armed by animateCameras has not fired yet.
bool timerArmed = false;

void stepFlight(Camera& camera, int interval) {
    const Vector3 step = camera.flightDirection * camera.speed * static_cast<float>(interval);
    // The look-at point moves twice as far as the eye, so the view tips
    // forward as it closes in.
    camera.centre += step;
    camera.eye += step;
    camera.centre += step;
    if (camera.eye.y <= StopDistance || (camera.eye - camera.stopPoint).length <= StopDistance)
        camera.flying = false;
}

} // namespace

void startFlight(const Vector3& target, float durationMilliseconds) {
    camera.flightDirection = camera.centre + (target + Vector3(0.0f, 1.0f, 0.0f)) - camera.eye;
    camera.speed = static_cast<float>(camera.flightDirection.length / durationMilliseconds);
    normalize(camera.flightDirection);
    camera.flying = true;
    // A chain already running picks the new flight up at its next step.
    if (!timerArmed)
        animateCameras(FlightIntervalMilliseconds);
}

void animateCameras(int interval) {
    timerArmed = false;
    bool anyFlying = false;
    for (Camera* animated : animatedCameras) {
        if (!animated->flying)
            continue;
        stepFlight(*animated, interval);
        anyFlying = true;
    }
    if (anyFlying) {
        armCameraTimer(interval);
        timerArmed = true;
    }
}
