/*
 * Checks that directionFromName accepts only the five lower-case words, matched exactly. Anything
 * else, including a capital letter, an empty string or a trailing space, maps to NONE with a
 * message on standard error.
 */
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
        // Capture restarts for each case, so each message is compared alone.
        testing::internal::CaptureStderr();
        EXPECT_EQ(directionFromName(c.text), c.direction);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

} // namespace
