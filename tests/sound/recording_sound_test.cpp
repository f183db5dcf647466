/*
 * Checks that each playSound call is appended to recordedSounds in call order with its tag, loop
 * flag and position, and that clearRecordedSounds empties that list.
 */
#include "sound/recorded_sounds.h"
#include "sound/sound.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingSound, KeepsEveryRequestInOrder) {
    // Clears first so that calls made by earlier tests cannot shift the indices checked below.
    clearRecordedSounds();
    playSound("music", true, Vector3(0, 0, 0));
    playSound("cheer", false, Vector3(1, 2, 3));
    ASSERT_EQ(recordedSounds().size(), 2u);
    EXPECT_EQ(recordedSounds()[0].tag, "music");
    EXPECT_TRUE(recordedSounds()[0].loop);
    EXPECT_EQ(recordedSounds()[1].tag, "cheer");
    EXPECT_FALSE(recordedSounds()[1].loop);
    EXPECT_EQ(recordedSounds()[1].position.z, 3.0f);
    clearRecordedSounds();
    EXPECT_TRUE(recordedSounds().empty());
}

} // namespace
