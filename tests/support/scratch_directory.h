#pragma once

#include <string>

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes, so tests that read files from disk
// leave nothing behind and never see another run's files. Throws
// std::runtime_error when the directory cannot be made or a file cannot be
// written: a test that cannot set up its files fails instead of reading
// whatever is at the path.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // The directory itself.
    const std::string& path() const { return root; }
    // The full path of name inside the directory; the file need not exist.
    std::string path(const std::string& name) const;
    // Writes bytes to name, making the folders on the way, and gives its
    // full path.
    std::string write(const std::string& name, const std::string& bytes) const;

private:
    std::string root;
};

// Writes bytes to the file at path exactly as given (binary), replacing what
// was there. Throws std::runtime_error when the file cannot be written.
void writeFile(const std::string& path, const std::string& bytes);
