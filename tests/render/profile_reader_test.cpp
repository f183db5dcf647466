/*
 * Tests the helpers that read a profile text file: readProfileLine joins physical lines into
 * logical ones, profileNameOf takes the name from a profileStart line, skipToEndOfProfile skips
 * past a profile, and shaderFileNames and shaderDirectory split shader lists and paths. Input goes
 * through temporary files. A FailingStream opened with fopencookie stands in for a device that
 * starts returning read errors, which checks that skipping stops instead of retrying.
 */
#include "render/profile_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The text is written and rewound so reads start at the beginning. The caller closes the file.
std::FILE* openText(const std::string& text) {
    std::FILE* file = std::tmpfile();
    std::fputs(text.c_str(), file);
    std::rewind(file);
    return file;
}

// Every logical line of the text, up to the first empty one.
std::vector<std::string> logicalLines(const std::string& text, int limit = 20) {
    std::FILE* file = openText(text);
    std::vector<std::string> lines;
    // The limit stops a reader that keeps returning the same non-empty line. Because an empty line
    // ends the loop, the expected lists hold only the lines before the first empty one.
    for (int i = 0; i < limit; ++i) {
        std::string line = readProfileLine(file);
        if (line.empty())
            break;
        lines.push_back(line);
    }
    std::fclose(file);
    return lines;
}

struct LineCase {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
};

TEST(ReadProfileLine, SplitsTextIntoLogicalLines) {
    // Runs of spaces and tabs become one space, and blanks at either end are dropped. A physical
    // line that ends in a blank, including a carriage return, continues onto the next one. A word
    // that starts with # begins a comment running to the end of the physical line, while a #
    // inside a word is kept.
    const std::vector<LineCase> cases = {
        {"words joined by one space", "  VShaders  a.vert\t\tb.vert\n", {"VShaders a.vert b.vert"}},
        {"blank lines before a line are skipped",
         "\n\n  \nprofileStart Toon\nendProfile\n",
         {"profileStart Toon", "endProfile"}},
        {"a blank line after a word line shifts nothing", "a\n\nb\n", {"a", "b"}},
        {"trailing blank joins the next physical line",
         "VShaders a.vert \nFShaders b.frag\nx\n",
         {"VShaders a.vert FShaders b.frag", "x"}},
        {"trailing tab joins the next physical line", "a\t\nb\n", {"a b"}},
        {"comment after words ends the line",
         "VShaders a #comment here\nFShaders\n",
         {"VShaders a", "FShaders"}},
        {"comment-only line shifts nothing", "a\n# note\nb\n", {"a", "b"}},
        {"indented comment-only line shifts nothing", "a\n   #note more\nb\n", {"a", "b"}},
        {"hash inside a word is no comment", "a#b c\n", {"a#b c"}},
        {"end of file ends the line", "profileStart Toon", {"profileStart Toon"}},
        {"carriage return is only a blank", "a\r\nb\n", {"a b"}},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(logicalLines(c.text), c.lines) << c.what;
}

TEST(ReadProfileLine, BlankLineAfterCommentOnlyLineReadsAsEmpty) {
    const std::string text = "# header\n\nprofileStart Toon\n";
    std::FILE* file = openText(text);
    // Unlike blank lines before a word line, a blank line after a comment-only line comes back as
    // an empty logical line, which a caller looping until an empty line would treat as the end.
    EXPECT_EQ(readProfileLine(file), "");
    EXPECT_EQ(readProfileLine(file), "profileStart Toon");
    EXPECT_EQ(readProfileLine(file), "");
    std::fclose(file);
}

TEST(ReadProfileLine, EmptyOrBlankFileGivesEmptyLines) {
    // Each case must give empty lines again on a second read, after the end of the file has been
    // reached.
    for (const std::string text : {"", "   \n\t\n", "# only a comment"}) {
        std::FILE* file = openText(text);
        EXPECT_EQ(readProfileLine(file), "") << '"' << text << '"';
        EXPECT_EQ(readProfileLine(file), "") << '"' << text << '"';
        std::fclose(file);
    }
}

TEST(ReadProfileLine, LongWordsAreReadWhole) {
    // A 5000-character word must come back whole, not cut off at some buffer size.
    const std::string word(5000, 'w');
    EXPECT_EQ(logicalLines("VShaders " + word + "\n"),
              std::vector<std::string>{"VShaders " + word});
}

TEST(ProfileNameOf, TakesEverythingAfterOneSeparatingCharacter) {
    struct Case {
        std::string line;
        bool accepted;
        std::string name;
    };
    // The keyword is case-sensitive, and exactly one character after it is skipped whatever that
    // character is. Something must follow that character: "profileStartX" is rejected. In every
    // rejected case the name is left empty.
    const std::vector<Case> cases = {
        {"profileStart Toon", true, "Toon"},
        {"profileStartToon", true, "oon"},
        {"profileStart Two Words", true, "Two Words"},
        {"profileStart", false, ""},
        {"profileStartX", false, ""},
        {"profilestart Toon", false, ""},
        {"VShaders a.vert", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        std::string name;
        EXPECT_EQ(profileNameOf(c.line, name), c.accepted) << c.line;
        EXPECT_EQ(name, c.name) << c.line;
    }
}

// A stream that gives its text and then fails every read, as a disk that
// stops answering does. After a thousand failed reads it gives up and
// reports the end of the file instead, so a reader that does not stop at the
// error fails this test rather than hanging it.
struct FailingStream {
    std::string text;
    // Whether reads fail after the text, or find the end of the file.
    bool fails = true;
    std::size_t offset = 0;
    int failedReads = 0;
};

// Matches the fopencookie read contract: a count of bytes copied, 0 for end of file, or -1 with
// errno set. Once the text runs out, it returns -1 with EIO when fails is set, and 0 otherwise.
ssize_t readFailing(void* cookie, char* buffer, std::size_t size) {
    auto* stream = static_cast<FailingStream*>(cookie);
    if (stream->offset < stream->text.size()) {
        const std::size_t count = std::min(size, stream->text.size() - stream->offset);
        std::memcpy(buffer, stream->text.data() + stream->offset, count);
        stream->offset += count;
        return static_cast<ssize_t>(count);
    }
    // Short-circuiting means failedReads is counted only when fails is set, and after 1000
    // failures the stream reports end of file so the test cannot hang.
    if (!stream->fails || ++stream->failedReads > 1000)
        return 0;
    errno = EIO;
    return -1;
}

TEST(SkipToEndOfProfile, StopsAtTheEndKeywordTheEndOfTheFileOrAReadError) {
    struct Case {
        const char* what;
        std::string text;
        bool failsAfterText;
        std::string nextLine;
    };
    // The end keyword counts anywhere in a line, and the rest of that line is used up, so the next
    // read gets the following line. For the error cases, only the number of failed reads is
    // checked.
    const std::vector<Case> cases = {
        {"the end keyword", "VShaders a.vert\nx endProfile y\nprofileStart Next\n", false,
         "profileStart Next"},
        {"the end of the file", "VShaders a.vert\nFShaders b.frag\n", false, ""},
        {"a read error in the middle of a line", "VShaders a.vert\nFShad", true, ""},
        {"a read error after a comment", "VShaders a.vert\n# note\n", true, ""},
    };
    for (const Case& c : cases) {
        FailingStream stream{c.text, c.failsAfterText};
        cookie_io_functions_t functions{};
        functions.read = readFailing;
        std::FILE* file = fopencookie(&stream, "r", functions);
        ASSERT_NE(file, nullptr);
        // Unbuffered, so every character is one read and the count is exact.
        std::setvbuf(file, nullptr, _IONBF, 0);
        skipToEndOfProfile(file);
        // Fewer than ten failed reads shows the skip stopped soon after the first error.
        EXPECT_LT(stream.failedReads, 10) << c.what << ": reading went on past the error";
        // After a read error the stream is not read again.
        if (!c.failsAfterText) {
            EXPECT_EQ(readProfileLine(file), c.nextLine) << c.what;
        }
        std::fclose(file);
    }
}

TEST(ShaderFileNames, AreTheWordsAfterTheKeyword) {
    // The second argument is the keyword's length, eight for "VShaders". Words are taken from that
    // offset on, so the third case needs no space after the keyword.
    EXPECT_EQ(shaderFileNames("VShaders toon.vert light.vert", 8),
              (std::vector<std::string>{"toon.vert", "light.vert"}));
    EXPECT_EQ(shaderFileNames("VShaders", 8), std::vector<std::string>{});
    // The keyword is only its first eight characters.
    EXPECT_EQ(shaderFileNames("FShaderstoon.frag x", 8),
              (std::vector<std::string>{"toon.frag", "x"}));
}

TEST(ShaderDirectory, IsThePathUpToItsLastSlash) {
    // Everything up to and including the last '/', or an empty string when there is no slash.
    EXPECT_EQ(shaderDirectory("data/shaders.txt"), "data/");
    EXPECT_EQ(shaderDirectory("a/b/c/shaders.txt"), "a/b/c/");
    EXPECT_EQ(shaderDirectory("shaders.txt"), "");
    EXPECT_EQ(shaderDirectory("/shaders.txt"), "/");
}

} // namespace
