/*
 * countFrame(time, fps) counts frames and updates fps only once more than 1000 ms have passed
 * since the span began, which is at 0 for a new meter. fps is frames × 1000 / elapsed, and the
 * measurement starts a new span. For example, three frames by 1001 ms give 3000/1001, and a single
 * frame at 10000 ms gives 0.1.
 */
#include "shell/frame_rate.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameRateMeter, MeasuresOnlyAfterMoreThanASecond) {
    FrameRateMeter meter;
    float fps = 0.0f;
    meter.countFrame(500, fps);
    meter.countFrame(1000, fps);
    EXPECT_EQ(fps, 0.0f) << "exactly 1000 ms is not more than a second";
    meter.countFrame(1001, fps);
    EXPECT_NEAR(fps, 3 * 1000.0 / 1001, 1e-4);

    // A new span starts at the measurement.
    for (int t = 1051; t <= 2001; t += 50)
        meter.countFrame(t, fps);
    EXPECT_NEAR(fps, 3 * 1000.0 / 1001, 1e-4) << "1000 ms since the last measurement";
    meter.countFrame(2002, fps);
    EXPECT_NEAR(fps, 21 * 1000.0 / 1001, 1e-4);
}

TEST(FrameRateMeter, TheFirstFrameAfterALongGapMeasuresTheWholeGap) {
    FrameRateMeter meter;
    float fps = 0.0f;
    meter.countFrame(10000, fps);
    EXPECT_FLOAT_EQ(fps, 0.1f);
}

} // namespace
