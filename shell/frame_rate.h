#pragma once

// Frames per second, measured over whole spans of more than a second of GLUT's
// elapsed time. The counters start at program start and survive stage changes,
// so the first frame after a long stay elsewhere measures over the whole gap.
class FrameRateMeter {
public:
    // Counts one frame drawn at nowMs (milliseconds since GLUT started). When
    // more than 1000 ms have passed since the last measurement, writes the
    // rate into fps and starts a new span; otherwise fps is left as it is.
    void countFrame(int nowMs, float& fps);

private:
    int frames = 0;
    int lastMeasurementMs = 0;
};
