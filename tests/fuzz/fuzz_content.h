#pragma once

#include "tests/support/scratch_directory.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A stand-in for the game's data folder, for the fuzz targets that read lists
// and stage files as the game does: a scratch directory, made the working
// directory for the life of the process, holding a 1 x 1 picture at every path
// the shipped textures list names and a unit box at every path the shipped
// meshes list names (in the format its kind reads), and both lists as shipped,
// so a shipped list or stage file used as a seed loads in full. The stage
// tests' fixture names (grass_a, grass_b, leaves, bark; cube, big_cube, slab)
// are listed too, so their stage files build as well. The data path table
// points at the lists; no sound or profile file is written.
class FuzzContent {
public:
    FuzzContent();
    ~FuzzContent();
    FuzzContent(const FuzzContent&) = delete;
    FuzzContent& operator=(const FuzzContent&) = delete;

    // Writes bytes to name in the scratch directory, replacing what was there,
    // and gives the name, relative to the working directory.
    std::string write(const std::string& name, const std::string& bytes) const;

    // Replaces the content of a file held in memory with bytes and gives a
    // path that opens it. Rewriting a file on disk for every input costs
    // milliseconds (the file system flushes a file truncated and written
    // again); the memory file costs microseconds.
    std::string input(const std::uint8_t* data, std::size_t size);

private:
    ScratchDirectory dir;
    std::string previousDirectory;
    int inputFile = -1;
    std::string inputPath;
};

// The shipped copy of a file under data/, read from the source tree.
std::string shippedFile(const std::string& name);
