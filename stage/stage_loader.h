#pragma once

#include "stage/stage_description.h"

// Reads one stage file with libxml2's text reader. The loader copies texts and
// converts numbers as atoi and atof do; it looks no name up and does not check
// positions against the board. Every message goes to standard error; a fatal
// fault ends the process with status -1 after its message, so load returns only
// a description that the file describes (milder faults are reported and
// skipped).
class StageLoader {
public:
    static StageDescription load(const char* path);
};
