/*
 * Arms no real timer: each requested interval is appended to a static list, in call order.
 */
#include "render/camera_timer.h"
#include "render/recorded_camera_timers.h"

std::vector<int>& recordedCameraTimers() {
    static std::vector<int> intervals;
    return intervals;
}

void armCameraTimer(int interval) {
    recordedCameraTimers().push_back(interval);
}
