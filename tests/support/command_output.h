#pragma once

#include <string>

// What a command run through the shell printed on standard output, and its
// exit status: -1 when it could not be started or did not exit by itself.
// Standard error goes where the command line sends it.
struct CommandOutput {
    std::string out;
    int status = -1;
};

CommandOutput runShell(const std::string& command);

// The whole file at path, or nothing when it cannot be read.
std::string readFile(const std::string& path);
