#include "sound/openal_sound.h"
#include "sound/sound.h"
#include "tests/sound/sound_fixtures.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

constexpr int Rate = 22050;
constexpr double MusicHz = 440.0;
constexpr double EffectHz = 1000.0;
const Vector3 Origin(0.0f, 0.0f, 0.0f);

std::string recordingPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() /
         ("burrowbound-sound-wave-" + std::to_string(getpid()) + ".wav"))
            .string();
    return path;
}

// Runs on OpenAL Soft's wave device, which writes what is mixed to a WAV file
// in real time and fills in its size fields when the device closes.
class WaveSound : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Read once, at the first ALUT call of the process.
        const std::string config = recordingPath() + ".conf";
        writeFile(config, "[general]\ndrivers=wave\n[wave]\nfile=" + recordingPath() + "\n");
        setenv("ALSOFT_CONF", config.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }

    static void TearDownTestSuite() {
        std::filesystem::remove(recordingPath());
        std::filesystem::remove(recordingPath() + ".conf");
    }

    void TearDown() override { shutdownSound(); }

    std::string tone(const std::string& name, double frequency, double seconds) {
        const std::string path = directory + "/" + name;
        writeWav(path, sineTone(frequency, seconds, Rate), Rate);
        return path;
    }

    ScratchDirectory scratch;
    std::string directory = scratch.path();
};

void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

TEST_F(WaveSound, MusicLoopsAndAnEffectSoundsOnceAtItsTime) {
    // The music file lasts 0.25 s (a whole number of periods, so its loop is
    // seamless); it must still sound a second later.
    const std::string list = directory + "/sounds.txt";
    writeFile(list, "music " + tone("music.wav", MusicHz, 0.25) + "\ncheer " +
                        tone("cheer.wav", EffectHz, 0.3) + "\n");
    testing::internal::CaptureStderr();
    initSound(list.c_str());
    playSound("music", true, Origin);
    sleepSeconds(0.6);
    playSound("cheer", false, Origin);
    sleepSeconds(0.9);
    shutdownSound();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    Recording recording;
    ASSERT_TRUE(readRecording(recordingPath(), recording)) << "no readable " << recordingPath();
    EXPECT_EQ(recording.channels, 2);
    EXPECT_EQ(recording.sampleRate, 44100);
    EXPECT_EQ(recording.bitsPerSample, 32);
    EXPECT_TRUE(recording.floatSamples);

    // Tenths of a second hold whole periods of both tones, so each shows only
    // its own.
    const std::size_t window = static_cast<std::size_t>(recording.sampleRate) / 10;
    const std::size_t windows = recording.samples.size() / recording.channels / window;
    ASSERT_GE(windows, 13u) << "the recording is shorter than the session";
    constexpr double Present = 0.05;
    constexpr double Absent = 0.01;

    std::vector<double> effect(windows);
    std::size_t firstEffect = windows;
    std::size_t lastEffect = 0;
    for (std::size_t w = 0; w < windows; ++w) {
        for (int channel = 0; channel < 2; ++channel) {
            // The first and last tenths are only partly played.
            if (w >= 1 && w + 1 < windows) {
                EXPECT_GT(toneAmplitude(recording, channel, MusicHz, w * window, window), Present)
                    << "music silent at " << w / 10.0 << " s, channel " << channel;
            }
        }
        effect[w] = toneAmplitude(recording, 0, EffectHz, w * window, window);
        if (effect[w] > Present) {
            firstEffect = std::min(firstEffect, w);
            lastEffect = w;
        }
    }
    ASSERT_LT(firstEffect, windows) << "the effect was never heard";
    // Requested 0.6 s after the music and heard for its 0.3 s only: silent
    // outside the tenths it covers, also after its end.
    EXPECT_GE(firstEffect, 4u);
    EXPECT_LE(lastEffect - firstEffect, 4u);
    for (std::size_t w = 0; w < windows; ++w) {
        if (w + 1 < firstEffect || w > lastEffect + 1) {
            EXPECT_LT(effect[w], Absent) << "effect heard at " << w / 10.0 << " s";
        }
    }
}

} // namespace
