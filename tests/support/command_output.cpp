/*
 * Runs a shell command through popen, collecting what it prints on standard output, and reads
 * whole files for comparison.
 */
#include "tests/support/command_output.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

CommandOutput runShell(const std::string& command) {
    CommandOutput result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 256> buffer{};
    // fgets takes at most 255 characters per call, so long lines arrive in pieces that join back
    // together in out.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        result.out += buffer.data();
    }
    const int raw = pclose(pipe);
    // A command killed by a signal reports -1 instead of an exit code.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
