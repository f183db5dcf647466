#pragma once

#include "assets/asset_registry.h"
#include "stage/stage_description.h"
#include "tools/solver/stage_rules.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

struct GeneratorSettings {
    // The fewest arrows the stage must need.
    int arrows = 4;
    int width = 8;
    int height = 7;
    std::uint64_t seed = 0;
    std::string name;
    // Threads judging candidates; the stage made does not depend on it.
    int threads = 1;
    std::chrono::steady_clock::time_point deadline;
    // Set from outside (an interrupt) to give up at once, as the deadline
    // does; may be null.
    const std::atomic<bool>* stop = nullptr;
    // A private folder for the candidates' files, which are graded as files
    // so that what is graded is what is written.
    std::string scratchFolder;
};

// How the search for a stage is going, for a progress display.
struct GeneratorProgress {
    std::uint64_t tried = 0;
    // The highest fewest-arrows any candidate has needed, up to the arrows
    // asked for; 0 before any was solved.
    std::size_t bestMinimum = 0;
};

struct GeneratedStage {
    StageDescription description;
    // As --grade measures the file written from description.
    StageGrade grade;
    std::uint64_t tried = 0;
};

// Lays out candidates from the seed and judges them, cheapest check first,
// until one keeps every stage rule (tools/solver/stage_rules.h) with exactly
// settings.arrows as its fewest arrows, an allowance of the answer's arrows
// and one to spare, and no enemy that could be taken away without changing
// the answer; then lays bonuses along its winning way and grades the file
// again from scratch. Candidates are judged in batches of a fixed size, each
// from its own seed, and the first of a batch to pass is taken, so the stage
// is the same whatever the number of threads. False when the deadline passes
// first. progress is called every half second or so from the calling thread.
bool generateStage(const GeneratorSettings& settings, AssetRegistry& registry,
                   GeneratedStage& generated,
                   const std::function<void(const GeneratorProgress&)>& progress);
