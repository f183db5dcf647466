#pragma once

#include <cstdint>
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

// A regular expression matching exactly text, for EXPECT_EXIT.
std::string exactly(const std::string& text);

// In a death test's child: sends standard output to where the test reads the
// child's standard error, and drops standard error, so that only what the
// child prints on standard output is matched.
void matchStandardOutputOnly();

// The bytes of a 24-bit BMP: the 54-byte header (planes and bits as given)
// followed by bgr, whatever its length.
std::string bmpFile(std::uint32_t width, std::uint32_t height, const std::string& bgr,
                    unsigned planes = 1, unsigned bits = 24);
