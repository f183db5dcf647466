#pragma once

#include "stage/stage_description.h"

// Reads one stage file with libxml2's text reader. The loader copies texts and
// converts numbers as atoi and atof do; it looks no name up and does not check
// positions against the board. Every message goes to standard error; a fatal
// fault is reported with status -1 (assets/fault.h), which ends the game, and
// stops the reading: with a fault pending, load returns what it read before
// it, which no stage is to be built from. Milder faults are reported and
// leave a default: a missing size keeps what the description held before, a
// missing position or world-position coordinate reads as 0, an unknown
// direction word or a child without content gives the empty text. libxml2's
// own diagnostics are not shown; a file it cannot parse is reported once, in
// the loader's words.
//
// Beyond the format, a file is refused with a fatal fault when it asks for
// more than a stage can hold: a real that is not finite as a 32-bit float
// ("nan", "inf", "1e999"), a name longer than 255 characters, a bonus worth
// more than 100000 points either way, more than 4096 objects or more than 256
// trees.
class StageLoader {
public:
    static StageDescription load(const char* path);
};
