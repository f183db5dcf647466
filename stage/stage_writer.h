#pragma once

#include "stage/stage_description.h"

#include <string>

// Writes a stage description as a stage file that StageLoader reads back to
// the same description, field for field: texts are escaped, reals are written
// in the fewest digits that read back to the same bits, and the elements come
// in the order the loader needs (each wall after the environment that gives
// its material). The text is laid out as the shipped stages are, one element
// a line, indented by two, with the objects that differ only in their tile
// under one element.
//
// Not every description the struct can hold has a file: writable says why
// one has none (a text longer than the loader keeps or holding a character
// XML cannot carry, a real that is not finite as a 32-bit float, a bonus value
// or a count beyond the loader's limits, a value or high mesh on an object
// whose element has none, an unknown direction word). Every description the
// loader makes is writable.
class StageWriter {
public:
    // True when description has a file; otherwise false, with why in error.
    static bool writable(const StageDescription& description, std::string& error);

    // The stage file's text. The text of a description that is not writable
    // does not read back the same, if the loader takes it at all.
    static std::string write(const StageDescription& description);

    // Writes the file at path whole or not at all: the text goes to a new file
    // beside it, which replaces path (keeping its permissions) only once it
    // is complete on disk, so a failure or a crash leaves the file at path as
    // it was. False, with one line in error naming path, when the description
    // is not writable or the file cannot be written; nothing is left behind.
    static bool save(const StageDescription& description, const std::string& path,
                     std::string& error);
};

// The first field in which two descriptions differ, as a path and both
// values ("objects[2].material: \"Brown\" against \"\""), or empty when they
// are the same field for field. Reals are compared bit for bit, so 0 and -0
// differ. What the writer promises: loading write(d) gives no difference
// from d.
std::string stageDifference(const StageDescription& expected, const StageDescription& actual);
