#pragma once

#include <cstdint>
#include <string>

// The command line of burrowbound-generate:
//   [--data-root DIR] [--arrows N] [--size WxH] [--seed S] [--name NAME]
//   [--time-limit SECONDS] [--threads K] OUT.xml
struct GeneratorOptions {
    // The folder holding data/, as for burrowbound-solve.
    std::string dataRoot = ".";
    int arrows = 4;
    // 0 until --size gives them: then chosen from arrows (defaultBoard).
    int width = 0;
    int height = 0;
    bool seedGiven = false;
    std::uint64_t seed = 0;
    // Empty until --name gives one: then made from the seed.
    std::string name;
    int timeLimit = 300;
    // 0 until --threads gives it: then one per core.
    int threads = 0;
    std::string output;
    bool help = false;
};

constexpr int FewestArrows = 1;
constexpr int MostArrows = 8;
constexpr int SmallestSide = 4;
// Far past any board the camera can show; the view decides the real limit.
constexpr int LargestSide = 32;
constexpr int LongestTimeLimit = 86400;
constexpr int MostThreads = 64;

// Reads the arguments after the program name. False with one line in error
// (no program name, no newline) for an unknown option, a missing or
// malformed value, a number out of range, a board too small for the arrows,
// or not exactly one output file.
bool parseGeneratorOptions(int argc, const char* const* argv, GeneratorOptions& options,
                           std::string& error);

// The board for a stage of `arrows` arrows when --size gives none, as the
// shipped stages grow: 6 x 5 for one arrow up to 9 x 8 from five.
void defaultBoard(int arrows, int& width, int& height);

// The fewest tiles a board needs for a stage of `arrows` arrows: room for the
// arrows, their spare, the actors and the hedges between them.
int fewestTiles(int arrows);
