/*
 * Drives the OpenAL sound module against OpenAL Soft's null device and checks three things: what
 * initSound prints while it loads a tag list, how playSound hands out the fixed pool of sources,
 * and what shutdown leaves behind. The fixture writes WAVs and list files into a scratch
 * directory. It captures standard error around each call, because the module reports every failure
 * there rather than through return values. It then reads source and buffer state straight from
 * OpenAL, so the checks do not depend on the code under test.
 */
#include "sound/openal_sound.h"
#include "sound/sound.h"
#include "tests/sound/sound_fixtures.h"
#include "tests/support/scratch_directory.h"

#include <AL/alc.h>
#include <AL/alut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// Sample rate for every WAV written here; the byte counts in FirstLoadedRecordOfATagWins depend on
// it.
constexpr int Rate = 8000;
const Vector3 Origin(0.0f, 0.0f, 0.0f);

// Runs on OpenAL Soft's null device: sources play in real time and end, but
// nothing is heard, so the pool can be tested without hardware.
class OpenAlSound : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Read once, at the first ALUT call of the process.
        setenv("ALSOFT_DRIVERS", "null", 1);
        // Keeps a configuration file named in the environment from being loaded on top of the
        // null-driver setting.
        unsetenv("ALSOFT_CONF");
    }

    // Every test ends with the sound shut down, so the next test's initSound starts with an empty
    // tag map and no current context.
    void TearDown() override { shutdownSound(); }

    // Writes a 440 Hz tone of the given length and returns its path, ready to be named in list
    // text.
    std::string wav(const std::string& name, double seconds) {
        const std::string path = directory + "/" + name;
        writeWav(path, sineTone(440.0, seconds, Rate), Rate);
        return path;
    }

    // Starts the sound with the given list text and returns what it printed.
    std::string start(const std::string& listText) {
        const std::string list = directory + "/sounds.txt";
        writeFile(list, listText);
        // The capture covers initSound alone, so the returned text is exactly what loading
        // printed; an empty string means every record loaded.
        testing::internal::CaptureStderr();
        initSound(list.c_str());
        return testing::internal::GetCapturedStderr();
    }

    std::string play(const char* tag, bool loop = false, const Vector3& position = Origin) {
        testing::internal::CaptureStderr();
        playSound(tag, loop, position);
        return testing::internal::GetCapturedStderr();
    }

    // Reads a property of pool source index straight from OpenAL; the value starts at 0, so a
    // failed query reads as 0.
    static ALint sourceInt(int index, ALenum property) {
        ALint value = 0;
        alGetSourcei(sources[index], property, &value);
        return value;
    }

    static bool playing(int index) { return sourceInt(index, AL_SOURCE_STATE) == AL_PLAYING; }

    static ALint bufferOf(int index) { return sourceInt(index, AL_BUFFER); }

    // sounds.at throws for a tag that never loaded, so such a tag fails the test instead of
    // comparing as buffer 0.
    static ALint bufferOf(const char* tag) { return static_cast<ALint>(sounds.at(tag)); }

    // Size in bytes of a buffer's data, used to tell which of two WAVs a tag ended up with.
    static ALint bytesIn(ALuint buffer) {
        ALint size = 0;
        alGetBufferi(buffer, AL_SIZE, &size);
        return size;
    }

    ScratchDirectory scratch;
    std::string directory = scratch.path();
};

TEST_F(OpenAlSound, MissingWavIsReportedAndItsTagStaysUnknown) {
    const std::string list = "music " + wav("music.wav", 0.5) + "\nbroken " + directory +
                             "/absent.wav\ncheer " + wav("cheer.wav", 0.2) + "\n";
    // ALUT's own line comes first, then the module's line naming the tag; loading goes on past the
    // failure, so cheer still loads and takes source 0.
    EXPECT_EQ(start(list), "ALut Error: I/O error\n"
                           "Failed to create buffer for tag broken\n");
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds.count("broken"), 0u);
    EXPECT_EQ(play("broken"), "Sound tag \"broken\" not found.\n");
    EXPECT_EQ(play("cheer"), "");
    EXPECT_TRUE(playing(0));
}

// An absent list prints its path with the system error text and loads nothing, and a later request
// then reports the tag as unknown.
TEST_F(OpenAlSound, MissingListLeavesEveryTagUnknown) {
    const std::string list = directory + "/absent.txt";
    testing::internal::CaptureStderr();
    initSound(list.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to open file " + list + " : No such file or directory\n");
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(play("music", true), "Sound tag \"music\" not found.\n");
}

TEST_F(OpenAlSound, UnknownTagPlaysNothing) {
    ASSERT_EQ(start("music " + wav("music.wav", 0.5) + "\n"), "");
    // Tags are compared exactly, case and all.
    for (const char* tag : {"go", "Music", "music ", ""}) {
        SCOPED_TRACE(tag);
        // The message quotes the tag exactly as given, even when it is empty or has a trailing
        // space; the loop that follows checks that no source started.
        EXPECT_EQ(play(tag), std::string("Sound tag \"") + tag + "\" not found.\n");
    }
    for (int i = 0; i < SourceCount; ++i) {
        EXPECT_FALSE(playing(i)) << "source " << i;
    }
}

TEST_F(OpenAlSound, FirstLoadedRecordOfATagWins) {
    // 0.1 s and 0.3 s of 16-bit mono at 8 kHz: 1600 and 4800 bytes.
    const std::string shortWav = wav("short.wav", 0.1);
    const std::string longWav = wav("long.wav", 0.3);
    const std::string absent = directory + "/absent.wav";
    // The third case shows that a record which fails to load does not claim its tag, so the later
    // record fills it.
    struct Case {
        const char* name;
        std::string list;
        ALint bytes;
    } cases[] = {
        {"first of two", "cheer " + shortWav + "\ncheer " + longWav + "\n", 1600},
        {"first of two, swapped", "cheer " + longWav + "\ncheer " + shortWav + "\n", 4800},
        {"a first record that fails to load", "cheer " + absent + "\ncheer " + longWav + "\n",
         4800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.list);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(bytesIn(sounds.at("cheer")), c.bytes);
        EXPECT_EQ(play("cheer"), "");
        EXPECT_EQ(bufferOf(0), bufferOf("cheer"));
        // Closes each case so the next start begins with an empty map, as the size check of 1
        // requires.
        shutdownSound();
    }
}

// Music takes source 0 and cheer takes source 1; cheer lasts 2 s, so it is still playing when
// checked. Sources from 2 upward stay AL_INITIAL, which shows a request never touches more than
// one source.
TEST_F(OpenAlSound, RequestSetsUpTheLowestFreeSource) {
    ASSERT_EQ(start("music " + wav("music.wav", 0.5) + "\ncheer " + wav("cheer.wav", 2.0) + "\n"),
              "");
    EXPECT_EQ(play("music", true, Vector3(1.0f, 2.0f, -3.0f)), "");
    EXPECT_EQ(play("cheer"), "");

    EXPECT_TRUE(playing(0));
    EXPECT_EQ(bufferOf(0), bufferOf("music"));
    EXPECT_EQ(sourceInt(0, AL_LOOPING), AL_TRUE);
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    alGetSourcefv(sources[0], AL_POSITION, position);
    EXPECT_EQ(position[0], 1.0f);
    EXPECT_EQ(position[1], 2.0f);
    EXPECT_EQ(position[2], -3.0f);
    ALfloat gain = 0.0f;
    ALfloat pitch = 0.0f;
    alGetSourcef(sources[0], AL_GAIN, &gain);
    alGetSourcef(sources[0], AL_PITCH, &pitch);
    EXPECT_EQ(gain, 1.0f);
    EXPECT_EQ(pitch, 1.0f);

    EXPECT_TRUE(playing(1));
    EXPECT_EQ(bufferOf(1), bufferOf("cheer"));
    EXPECT_EQ(sourceInt(1, AL_LOOPING), AL_FALSE);
    for (int i = 2; i < SourceCount; ++i) {
        EXPECT_EQ(sourceInt(i, AL_SOURCE_STATE), AL_INITIAL) << "source " << i;
    }
}

// Cheer lasts 5 s, so no effect ends while the pool fills. The refused request changes no source's
// buffer, so nothing already playing is taken over.
TEST_F(OpenAlSound, NinthConcurrentRequestIsDropped) {
    ASSERT_EQ(start("music " + wav("music.wav", 0.5) + "\ncheer " + wav("cheer.wav", 5.0) +
                    "\ngo " + wav("go.wav", 0.2) + "\n"),
              "");
    EXPECT_EQ(play("music", true), "");
    // The music keeps one source, so seven effects fill the pool.
    for (int i = 0; i < SourceCount - 1; ++i) {
        EXPECT_EQ(play("cheer"), "");
    }
    EXPECT_EQ(play("go"), "No free sources available.  Try again later.\n");
    for (int i = 0; i < SourceCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(playing(i));
        EXPECT_EQ(bufferOf(i), i == 0 ? bufferOf("music") : bufferOf("cheer"));
    }
}

// The requests land on sources 0 to 3 in order: music, the 0.05 s effect, then two 5 s effects.
TEST_F(OpenAlSound, FinishedSourceIsReusedLowestFirst) {
    ASSERT_EQ(start("music " + wav("music.wav", 0.5) + "\nshort " + wav("short.wav", 0.05) +
                    "\nlong " + wav("long.wav", 5.0) + "\n"),
              "");
    play("music", true);
    play("short");
    play("long");
    play("long");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Polls every 10 ms for up to 3 s for source 1 to stop, because the null device plays in real
    // time.
    while (playing(1) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(playing(1)) << "the short effect never ended";
    EXPECT_TRUE(playing(0)) << "the music loops past its end";

    // The new request lands on source 1, the lowest stopped source, and not on never-used source
    // 4, which stays AL_INITIAL.
    EXPECT_EQ(play("long"), "");
    EXPECT_TRUE(playing(1));
    EXPECT_EQ(bufferOf(1), bufferOf("long"));
    EXPECT_EQ(sourceInt(4, AL_SOURCE_STATE), AL_INITIAL);
}

// Shutting down while a looping source plays prints nothing, empties the map and clears the
// current context. A request made afterwards prints nothing at all, not even the unknown-tag line.
TEST_F(OpenAlSound, ShutdownClosesTheDeviceEvenWhileTheMusicPlays) {
    ASSERT_EQ(start("music " + wav("music.wav", 0.5) + "\n"), "");
    play("music", true);
    testing::internal::CaptureStderr();
    shutdownSound();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    // With the context gone, a late request must not reach OpenAL.
    EXPECT_EQ(play("music", true), "");
}

// Every listed code has its own text, while an unlisted code and a negative value both give the
// unknown line.
TEST(PrintAlError, NamesEachErrorCode) {
    const struct {
        ALenum code;
        const char* message;
    } cases[] = {
        {AL_NO_ERROR, "AL Error: No Error\n"},
        {AL_INVALID_NAME, "AL Error: Invalid ID Name\n"},
        {AL_INVALID_ENUM, "AL Error: Invalid enum value\n"},
        {AL_INVALID_VALUE, "AL Error: Invalid value\n"},
        {AL_INVALID_OPERATION, "AL Error: Invalid operation\n"},
        {AL_OUT_OF_MEMORY, "AL Error: Out of memory\n"},
        {0xA006, "AL Error: Unknown error code\n"},
        {-1, "AL Error: Unknown error code\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        printALError(c.code);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.code;
    }
}

// Start-up opens the device first and loads the sounds on another thread while
// the window opens, printing what that found later, at initSound's place: the
// words must be initSound's, nothing may be printed meanwhile, and the sounds
// must play afterwards as they do after initSound.
TEST_F(OpenAlSound, LoadingOnAnotherThreadReportsAsInitSoundDoes) {
    // Each case is run twice: first through initSound, to record what it prints, then through
    // openSoundDevice and loadSounds. The second run must put the same text into messages and
    // print nothing.
    const std::string music = wav("music.wav", 0.5);
    const std::string absentList = directory + "/absent.txt";
    const struct {
        const char* name;
        std::string list;
        std::size_t tags;
    } cases[] = {
        {"a good list", "music " + music + "\ncheer " + wav("cheer.wav", 0.2) + "\n", 2},
        {"a list naming a missing WAV",
         "music " + music + "\nbroken " + directory + "/absent.wav\n", 1},
        {"a missing list", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string list = absentList;
        if (!c.list.empty()) {
            list = directory + "/sounds.txt";
            writeFile(list, c.list);
        }
        testing::internal::CaptureStderr();
        initSound(list.c_str());
        const std::string inPlace = testing::internal::GetCapturedStderr();
        // Shuts down between the two runs, so the second one opens the device afresh.
        shutdownSound();

        std::string messages;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(openSoundDevice(messages));
        // The lambda captures messages by reference, and join must come before messages is read,
        // since loadSounds writes it on the other thread.
        std::thread loader([&] { loadSounds(list.c_str(), messages); });
        loader.join();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // For the missing list, the expected text is the "Failed to open file" line with the
        // list's path.
        EXPECT_EQ(messages, inPlace);
        EXPECT_EQ(sounds.size(), c.tags);
        if (c.tags > 0) {
            EXPECT_EQ(play("music", true), "");
            EXPECT_TRUE(playing(0));
        }
        shutdownSound();
        EXPECT_EQ(alcGetCurrentContext(), nullptr);
    }
}

} // namespace
