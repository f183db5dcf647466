#include "stage/direction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DirectionFromName, MatchesTheFiveWordsExactly) {
    struct Case {
        const char* text;
        Direction direction;
        const char* message;
    };
    const Case cases[] = {
        {"north", NORTH, ""},
        {"south", SOUTH, ""},
        {"east", EAST, ""},
        {"west", WEST, ""},
        {"none", NONE, ""},
        {"North", NONE, "GameObject: direction North not recognized\n"},
        {"", NONE, "GameObject: direction  not recognized\n"},
        {"east ", NONE, "GameObject: direction east  not recognized\n"},
        {"up", NONE, "GameObject: direction up not recognized\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing::internal::CaptureStderr();
        EXPECT_EQ(directionFromName(c.text), c.direction);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

TEST(Direction, VectorsAnglesAndClockwiseTurns) {
    struct Case {
        Direction d;
        float x, z, angle;
        Direction clockwise;
    };
    const Case cases[] = {
        {NORTH, 0, -1, -90, EAST},
        {SOUTH, 0, 1, 90, WEST},
        {EAST, 1, 0, 180, SOUTH},
        {WEST, -1, 0, 0, NORTH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(directionName(c.d));
        const Vector3 v = directionVector(c.d);
        EXPECT_EQ(v.x, c.x);
        EXPECT_EQ(v.y, 0.0f);
        EXPECT_EQ(v.z, c.z);
        EXPECT_EQ(facingAngle(c.d), c.angle);
        EXPECT_EQ(clockwiseOf(c.d), c.clockwise);
    }
    const Vector3 none = directionVector(NONE);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(clockwiseOf(NONE), NONE);
}

} // namespace
