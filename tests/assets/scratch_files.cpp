/*
 * Test helpers: one writes text into an anonymous temporary file, and the other redirects a
 * death-test child's output streams.
 */
#include "tests/assets/scratch_files.h"

#include <fcntl.h>
#include <unistd.h>

std::FILE* fileWith(const std::string& text) {
    std::FILE* file = std::tmpfile();
    if (file)
        std::fwrite(text.data(), 1, text.size(), file);
    return file;
}

void matchStandardOutputOnly() {
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
}
