/*
 * Makes a fresh directory for each object, gives paths and writes files inside it, and removes the
 * whole tree when the object is destroyed.
 */
#include "tests/support/scratch_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

ScratchDirectory::ScratchDirectory() {
    // mkdtemp fills in the trailing X characters in place, so pattern becomes the name of the
    // directory it made.
    std::string pattern = (std::filesystem::temp_directory_path() / "burrowbound-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary directory from " + pattern);
    root = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    // The error_code overload keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string ScratchDirectory::path(const std::string& name) const {
    return root + "/" + name;
}

std::string ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path full = path(name);
    std::filesystem::create_directories(full.parent_path());
    writeFile(full.string(), bytes);
    return full.string();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    out.flush();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}
