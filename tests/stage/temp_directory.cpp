/*
 * Gives each test its own scratch directory: the constructor makes a uniquely named folder under
 * the system temporary directory, write puts files inside it, and the destructor deletes the whole
 * tree. The file also builds anchored, escaped regular expressions for death-test matchers.
 */
#include "tests/stage/temp_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "burrowbound-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place, so pattern holds the real directory name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary directory");
    }
    root = pattern;
}

TempDirectory::~TempDirectory() {
    // Passing an error code stops remove_all from throwing, so a failed removal cannot throw out
    // of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string TempDirectory::write(const std::string& relativePath, const std::string& text) const {
    const std::filesystem::path full = std::filesystem::path(root) / relativePath;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write " + full.string());
    }
    return full.string();
}

std::string exactly(const std::string& text) {
    std::string pattern = "^";
    for (char c : text) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern + "$";
}
