#include "tests/assets/scratch_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

std::FILE* fileWith(const std::string& text) {
    std::FILE* file = std::tmpfile();
    if (file)
        std::fwrite(text.data(), 1, text.size(), file);
    return file;
}

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "assets-XXXXXX").string();
    root = mkdtemp(pattern.data()) ? pattern : std::string();
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    if (!root.empty())
        std::filesystem::remove_all(root, ignored);
}

std::string ScratchDirectory::path(const std::string& name) const {
    return root + "/" + name;
}

std::string ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path full = path(name);
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << bytes;
    return full.string();
}
