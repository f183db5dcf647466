// The content generator writes the same bytes on every run, so a build never
// changes data/ without a change to its sources or the stage files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the generator on a copy of the shipped stage files in a fresh
// directory and returns that directory.
fs::path generate(const std::string& label) {
    const fs::path out =
        fs::path(testing::TempDir()) / ("content_" + std::to_string(getpid()) + "_" + label);
    fs::remove_all(out);
    fs::create_directories(out);
    fs::copy("data/stages", out / "stages");
    const std::string command = std::string(BURROWBOUND_CONTENT_TOOL) + " " + out.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
}

std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), root).string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return files;
}

TEST(ContentGenerator, WritesTheSameBytesOnEveryRun) {
    const fs::path first = generate("first");
    const fs::path second = generate("second");
    const auto a = filesUnder(first);
    const auto b = filesUnder(second);
    ASSERT_EQ(a.size(), b.size());
    // Every picture, mesh and sound, plus the six stage files copied in.
    EXPECT_GT(a.size(), 60u);
    for (const auto& [name, bytes] : a) {
        const auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
    fs::remove_all(first);
    fs::remove_all(second);
}

TEST(ContentGenerator, FailsNamingTheDirectoryItCannotWrite) {
    const std::string command =
        std::string(BURROWBOUND_CONTENT_TOOL) + " /nonexistent/burrowbound 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_EQ(output, "/nonexistent/burrowbound/images: No such file or directory\n");
}

} // namespace
