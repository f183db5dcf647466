#pragma once

#include <string>

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return root; }

    // Writes text to root/relativePath, making the folders on the way, and
    // gives the full path.
    std::string write(const std::string& relativePath, const std::string& text) const;

private:
    std::string root;
};

// Regular expression text that matches exactly `text` and nothing more, for
// GoogleTest's death-test matchers.
std::string exactly(const std::string& text);
