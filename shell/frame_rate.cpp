/*
 * Turns the frames counted over each span into a rate.
 */
#include "shell/frame_rate.h"

void FrameRateMeter::countFrame(int nowMs, float& fps) {
    ++frames;
    const int elapsedMs = nowMs - lastMeasurementMs;
    if (elapsedMs > 1000) {
        // The 1000.0 makes the division double: 45 frames in 1500 ms give 30 fps.
        fps = static_cast<float>(frames * 1000.0 / elapsedMs);
        lastMeasurementMs = nowMs;
        frames = 0;
    }
}
