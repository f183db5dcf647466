/*
 * Compares only argv[1]; the argc check keeps it from reading past argv.
 */
#include "shell/command_line.h"

#include <cstring>

bool startsOnFirstStage(int argc, const char* const* argv) {
    return argc > 1 && std::strcmp(argv[1], "-g") == 0;
}
