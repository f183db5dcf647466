// The content generator writes the same bytes on every run, so a build never
// changes data/ without a change to its sources or the stage files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the generator on a copy of the shipped stage files in a fresh
// directory and returns that directory. edit may change the copies first.
fs::path generate(const std::string& label,
                  const std::function<void(const fs::path& stages)>& edit = nullptr) {
    const fs::path out =
        fs::path(testing::TempDir()) / ("content_" + std::to_string(getpid()) + "_" + label);
    fs::remove_all(out);
    fs::create_directories(out);
    fs::copy("data/stages", out / "stages");
    if (edit) {
        edit(out / "stages");
    }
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

TEST(ContentGenerator, DrawsEachStagePictureFromItsStageFile) {
    const fs::path shipped = generate("shipped");
    // The third stage renamed: only its picture may change.
    const fs::path renamed = generate("renamed", [](const fs::path& stages) {
        const fs::path path = stages / "stage03.xml";
        std::ifstream in(path);
        std::string text(std::istreambuf_iterator<char>(in), {});
        in.close();
        const std::string from = "name=\"Garden Gauntlet\"";
        ASSERT_NE(text.find(from), std::string::npos);
        text.replace(text.find(from), from.size(), "name=\"Another Garden\"");
        std::ofstream(path) << text;
    });
    const auto before = filesUnder(shipped / "images");
    const auto after = filesUnder(renamed / "images");
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [name, bytes] : before) {
        if (name == "stgsel_garden_gauntlet.bmp") {
            EXPECT_FALSE(bytes == after.at(name)) << name << " did not follow its stage file";
        } else {
            EXPECT_TRUE(bytes == after.at(name)) << name << " changed with another stage";
        }
    }
    fs::remove_all(shipped);
    fs::remove_all(renamed);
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
