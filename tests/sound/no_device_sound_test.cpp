#include "sound/openal_sound.h"
#include "sound/sound.h"
#include "tests/sound/sound_fixtures.h"
#include "tests/support/scratch_directory.h"

#include <AL/alc.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A machine without a sound device, as in CI: OpenAL Soft is given no driver,
// so ALUT cannot open a device. OpenAL Soft is also told to stop the process
// with SIGTRAP on any OpenAL error, which an error query without a context
// raises, so a sound call that reaches OpenAL here ends the test. Its own
// logging is turned fully on: what the audio libraries print while they look
// for a device must not reach standard error, where the game's one line goes.
class NoSoundDevice : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Read once, at the first ALUT call of the process.
        setenv("ALSOFT_DRIVERS", "none", 1);
        setenv("ALSOFT_TRAP_AL_ERROR", "true", 1);
        setenv("ALSOFT_LOGLEVEL", "3", 1);
        unsetenv("ALSOFT_CONF");
    }

    void TearDown() override { shutdownSound(); }

    ScratchDirectory scratch;
    std::string directory = scratch.path();
};

TEST_F(NoSoundDevice, ReportsOnceThenEverySoundCallIsSilent) {
    const std::string music = directory + "/music.wav";
    writeWav(music, sineTone(440.0, 0.2, 8000), 8000);
    const struct {
        const char* name;
        std::string list;
    } cases[] = {
        {"a good list", "music " + music + "\n"},
        {"a list naming a missing WAV", "music " + directory + "/absent.wav\n"},
        {"a missing list", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string list = directory + "/absent.txt";
        if (!c.list.empty()) {
            list = directory + "/sounds.txt";
            writeFile(list, c.list);
        }
        testing::internal::CaptureStderr();
        initSound(list.c_str());
        playSound("music", true, Vector3(0.0f, 0.0f, 0.0f));
        for (int i = 0; i < 10; ++i) {
            playSound("cheer", false, Vector3(0.0f, 0.0f, 0.0f));
        }
        shutdownSound();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "ALut Error: There was an error opening the ALC device\n");
        EXPECT_TRUE(sounds.empty());
        EXPECT_EQ(alcGetCurrentContext(), nullptr);
    }
}

// Start-up's first half of the sound, on a machine without a device: the
// device's failure is kept in initSound's words for its turn, nothing reaches
// standard error meanwhile, and the sound stays off.
TEST_F(NoSoundDevice, OpeningTheDeviceAheadKeepsTheMessageForLater) {
    std::string messages;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(openSoundDevice(messages));
    playSound("music", true, Vector3(0.0f, 0.0f, 0.0f));
    shutdownSound();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(messages, "ALut Error: There was an error opening the ALC device\n");
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
}

} // namespace
