#pragma once

#include <cstdio>
#include <string>

// An anonymous temporary file holding text, positioned at its end (readers
// seek to the start themselves). Closed by the caller.
std::FILE* fileWith(const std::string& text);

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The full path of name inside the directory.
    std::string path(const std::string& name) const;
    // Writes bytes to name (subdirectories are created) and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string root;
};
