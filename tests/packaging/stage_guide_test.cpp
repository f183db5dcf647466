// The stage authors' guide, docs/stages.md, as a reader meets it: every stage
// file it shows whole is the example file as it stands, every other piece of
// XML is quoted from one of them, and every command after a "$" prints what
// the guide shows, run from the guide's folder with the built solver in place
// of the installed one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path Docs = fs::path(BURROWBOUND_SOURCE_DIR) / "docs";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(' ');
    return first == std::string::npos ? "" : line.substr(first);
}

// A fenced block of the guide: its language, its text (each line ending in a
// newline), the last non-empty line before it, and the line it starts on.
struct Block {
    std::string language;
    std::string text;
    std::string caption;
    int line;
};

std::vector<Block> fencedBlocks(const std::string& markdown) {
    std::vector<Block> blocks;
    const std::vector<std::string> lines = linesOf(markdown);
    std::string caption;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].rfind("```", 0) != 0) {
            if (!trimmed(lines[n]).empty()) {
                caption = lines[n];
            }
            continue;
        }
        Block block{lines[n].substr(3), "", caption, static_cast<int>(n + 1)};
        for (++n; n < lines.size() && lines[n].rfind("```", 0) != 0; ++n) {
            block.text += lines[n] + "\n";
        }
        blocks.push_back(block);
        caption.clear();
    }
    return blocks;
}

// The example files by the name the guide gives them, examples/NAME.xml.
std::map<std::string, std::string> exampleFiles() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(Docs / "examples")) {
        if (entry.path().extension() == ".xml") {
            files["examples/" + entry.path().filename().string()] = readFile(entry.path());
        }
    }
    return files;
}

// True when the lines of excerpt stand one after another in text, each
// perhaps indented differently.
bool quotedFrom(const std::string& excerpt, const std::string& text) {
    std::vector<std::string> wanted = linesOf(excerpt);
    std::vector<std::string> lines = linesOf(text);
    for (auto* list : {&wanted, &lines}) {
        for (std::string& line : *list) {
            line = trimmed(line);
        }
    }
    return !wanted.empty() &&
           std::search(lines.begin(), lines.end(), wanted.begin(), wanted.end()) != lines.end();
}

std::string guide() {
    return readFile(Docs / "stages.md");
}

TEST(StageGuide, ShowsExampleFilesAsTheyAreAndQuotesEveryOtherPieceOfXmlFromOne) {
    const std::map<std::string, std::string> files = exampleFiles();
    ASSERT_FALSE(files.empty());
    std::map<std::string, int> shownWhole;
    // A stage shown whole is introduced by a line of its name alone.
    const std::regex named("^`(examples/[a-z_]+\\.xml)`:$");
    for (const Block& block : fencedBlocks(guide())) {
        if (block.language != "xml") {
            continue;
        }
        SCOPED_TRACE("the block on line " + std::to_string(block.line));
        std::smatch match;
        if (std::regex_search(block.caption, match, named)) {
            const auto file = files.find(match[1]);
            ASSERT_NE(file, files.end()) << match[1] << " is not a file";
            EXPECT_EQ(block.text, file->second);
            ++shownWhole[file->first];
            continue;
        }
        bool quoted = false;
        for (const auto& [name, text] : files) {
            quoted = quoted || quotedFrom(block.text, text);
        }
        EXPECT_TRUE(quoted) << block.text << "is in no example file";
    }
    for (const auto& [name, count] : shownWhole) {
        EXPECT_EQ(count, 1) << name << " is shown whole more than once";
    }
}

// Runs a command line in the guide's folder with standard error merged into
// standard output, as a terminal shows them.
std::string run(const std::string& command) {
    std::string line = command;
    const std::string installed = "burrowbound-solve ";
    const std::string built = std::string("'") + BURROWBOUND_SOLVE_TOOL + "' --data-root '" +
                              BURROWBOUND_SOURCE_DIR + "' ";
    for (std::size_t at = line.find(installed); at != std::string::npos;
         at = line.find(installed, at + built.size())) {
        line.replace(at, installed.size(), built);
    }
    const std::string shell = "cd '" + Docs.string() + "' && { " + line + "; } 2>&1";
    std::string out;
    if (FILE* pipe = popen(shell.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
            out += buffer.data();
        }
        pclose(pipe);
    }
    return out;
}

TEST(StageGuide, EveryCommandPrintsWhatTheGuideShowsAndEveryExampleIsPlayed) {
    std::map<std::string, int> played;
    int commands = 0;
    for (const Block& block : fencedBlocks(guide())) {
        if (block.language != "console") {
            continue;
        }
        // Each "$ command" line, then what it prints up to the next one.
        std::vector<std::pair<std::string, std::string>> runs;
        for (const std::string& line : linesOf(block.text)) {
            if (line.rfind("$ ", 0) == 0) {
                runs.push_back({line.substr(2), ""});
            } else {
                ASSERT_FALSE(runs.empty()) << "output before a command on line " << block.line;
                runs.back().second += line + "\n";
            }
        }
        for (const auto& [command, shown] : runs) {
            SCOPED_TRACE(command);
            EXPECT_EQ(run(command), shown);
            ++commands;
            for (const auto& [name, text] : exampleFiles()) {
                played[name] += command.find(name) != std::string::npos;
            }
        }
    }
    EXPECT_GE(commands, 1);
    for (const auto& [name, text] : exampleFiles()) {
        EXPECT_GE(played[name], 1) << name << " is in no command";
    }
}

} // namespace
