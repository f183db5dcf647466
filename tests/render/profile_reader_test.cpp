#include "render/profile_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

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
    EXPECT_EQ(readProfileLine(file), "");
    EXPECT_EQ(readProfileLine(file), "profileStart Toon");
    EXPECT_EQ(readProfileLine(file), "");
    std::fclose(file);
}

TEST(ReadProfileLine, EmptyOrBlankFileGivesEmptyLines) {
    for (const std::string text : {"", "   \n\t\n", "# only a comment"}) {
        std::FILE* file = openText(text);
        EXPECT_EQ(readProfileLine(file), "") << '"' << text << '"';
        EXPECT_EQ(readProfileLine(file), "") << '"' << text << '"';
        std::fclose(file);
    }
}

TEST(ReadProfileLine, LongWordsAreReadWhole) {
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

TEST(ShaderFileNames, AreTheWordsAfterTheKeyword) {
    EXPECT_EQ(shaderFileNames("VShaders toon.vert light.vert", 8),
              (std::vector<std::string>{"toon.vert", "light.vert"}));
    EXPECT_EQ(shaderFileNames("VShaders", 8), std::vector<std::string>{});
    // The keyword is only its first eight characters.
    EXPECT_EQ(shaderFileNames("FShaderstoon.frag x", 8),
              (std::vector<std::string>{"toon.frag", "x"}));
}

TEST(ShaderDirectory, IsThePathUpToItsLastSlash) {
    EXPECT_EQ(shaderDirectory("data/shaders.txt"), "data/");
    EXPECT_EQ(shaderDirectory("a/b/c/shaders.txt"), "a/b/c/");
    EXPECT_EQ(shaderDirectory("shaders.txt"), "");
    EXPECT_EQ(shaderDirectory("/shaders.txt"), "/");
}

} // namespace
