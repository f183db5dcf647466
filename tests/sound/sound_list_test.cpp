/*
 * Tests readSoundList on text files written to a scratch directory. Whitespace-separated tag and
 * path pairs come back in file order, and each field is cut at 255 characters. A missing file
 * yields false, an empty list and an errno message on standard error.
 */
#include "sound/sound_list.h"
#include "tests/sound/sound_fixtures.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// One table row: a trace label, the file text and the records expected back, in order.
struct ListCase {
    const char* name;
    std::string text;
    std::vector<SoundRecord> records;
};

// Each call writes to its own scratch directory and expects the read to succeed. The directory
// outlives the read because it is destroyed only on return.
std::vector<SoundRecord> readText(const std::string& text) {
    const ScratchDirectory scratch;
    const std::string path = scratch.write("sounds.txt", text);
    std::vector<SoundRecord> records;
    EXPECT_TRUE(readSoundList(path.c_str(), records));
    return records;
}

TEST(SoundList, ReadsRecordsInFileOrder) {
    // 255 characters is the longest field expected to survive whole;
    // OverlongWordIsCutAtTheBufferWidth covers a longer one.
    const std::string longTag(255, 't');
    const std::string longPath(255, 'p');
    const ListCase cases[] = {
        {"empty file", "", {}},
        {"one record per line",
         "music data/sounds/music.wav\ngo data/sounds/go.wav\n",
         {{"music", "data/sounds/music.wav"}, {"go", "data/sounds/go.wav"}}},
        {"line breaks carry no meaning",
         "  music\n\n data/music.wav go\tdata/go.wav",
         {{"music", "data/music.wav"}, {"go", "data/go.wav"}}},
        {"duplicates are kept for the loader",
         "cheer a.wav\ncheer b.wav\n",
         {{"cheer", "a.wav"}, {"cheer", "b.wav"}}},
        {"fields of exactly 255 characters",
         longTag + " " + longPath + "\n",
         {{longTag, longPath}}},
        {"a tag without a path is dropped", "music music.wav\norphan\n", {{"music", "music.wav"}}},
        {"names are kept as written", "Music ./A.WAV\n", {{"Music", "./A.WAV"}}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SoundRecord> records = readText(c.text);
        ASSERT_EQ(records.size(), c.records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].tag, c.records[i].tag);
            EXPECT_EQ(records[i].path, c.records[i].path);
        }
    }
}

TEST(SoundList, OverlongWordIsCutAtTheBufferWidth) {
    // 300 characters: the first 255 fill the tag, the rest is read as the
    // next field, and nothing is written past either buffer.
    const std::string tag(300, 'x');
    // The 300 x's split into a 255-character tag and a 45-character path. That leaves music.wav as
    // a lone tag without a path, which is dropped, so one record results.
    const std::vector<SoundRecord> records = readText(tag + " music.wav\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].tag, std::string(255, 'x'));
    EXPECT_EQ(records[0].path, std::string(45, 'x'));
}

TEST(SoundList, MissingListIsReportedOnStandardError) {
    const ScratchDirectory scratch;
    const std::string path = scratch.path("absent.txt");
    std::vector<SoundRecord> records;
    // Capture must start before the call to catch the open failure. ENOENT is expected because the
    // file was never created.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(readSoundList(path.c_str(), records));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to open file " + path + " : " + std::strerror(ENOENT) + "\n");
    EXPECT_TRUE(records.empty());
}

} // namespace
