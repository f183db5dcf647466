#pragma once

#include "assets/asset_registry.h"
#include "stage/direction.h"
#include "stage/stage.h"

#include <cstdint>
#include <string>
#include <vector>

// One arrow of a way through a stage: column i from the west edge, row j from
// the south edge.
struct SolvedArrow {
    int i;
    int j;
    Direction direction;
};

// A way through a stage. solved is false when no placement within the stage's
// allowances wins; arrows and ticks are then empty and 0.
struct Solution {
    bool solved = false;
    // In the order the run first meets their tiles.
    std::vector<SolvedArrow> arrows;
    // Ticks from Go to the win.
    int ticks = 0;
};

// Forty seconds of play at 20 ticks a second: a margin over the half minute
// that the longest win of a stage is meant to take. A run that has not ended
// within this many ticks is taken as not won.
constexpr int DefaultTickLimit = 800;

struct SearchOptions {
    int tickLimit = DefaultTickLimit;
    // Worker threads, each playing a stage of its own; the answer does not
    // depend on how many there are.
    int threads = 1;
};

// Finds the placement with the fewest arrows, within the stage's allowances,
// that wins the stage file at path, and among those the one that wins in the
// fewest ticks (the first in the search's order among equals). Every run is
// played with the stage's own running tick, from Go.
//
// An arrow acts only while an actor's centre lies within the arrow window of
// its tile, so the search decides a tile just before the first tick that can
// bring an actor's centre that close. When the actor already heads the way an
// arrow would send it, "no arrow" and "an arrow that way" look alike, and the
// tile stays open until an actor arrives heading another way. Each decision
// is in place before its first effect, so a run is the same as one with its
// arrows laid before Go. A bunny that comes back to a position and heading it
// had before has met nothing new on the way (every tile it crossed was
// decided then), so it loops for ever and the run cannot be won.
Solution solveStage(const std::string& path, AssetRegistry& registry,
                    const SearchOptions& options = {});

// How a stage stands up to being solved.
struct MinimalLayouts {
    bool solved = false;
    // The fewest arrows that win.
    std::size_t minimum = 0;
    // The distinct sets of (tile, direction) of that many arrows that win.
    std::uint64_t layouts = 0;
    // Decisions the search tried on the way, over every arrow count up to the
    // minimum: the work it took to prove the answer.
    std::uint64_t searchNodes = 0;
};

// Searches as solveStage does, but counts every winning placement of the
// fewest arrows instead of stopping at the quickest. The counts are the same
// for any number of threads.
MinimalLayouts countMinimalLayouts(const std::string& path, AssetRegistry& registry,
                                   const SearchOptions& options = {});

// What a run with a fixed set of arrows came to.
struct RunOutcome {
    StepResult result = StepResult::Continue;
    // Ticks run, up to and including the one that ended the attempt.
    int ticks = 0;
};

// Puts the stage back at its start and lays the arrows, each taking one from
// the stock, as a player would before pressing Go.
void layArrows(Stage& stage, const std::vector<SolvedArrow>& arrows);

// Plays the stage from its start with the arrows laid (layArrows), running
// ticks until the attempt ends or tickLimit ticks have run. The stage is left
// as the run ended, with the arrows on it.
RunOutcome playArrows(Stage& stage, const std::vector<SolvedArrow>& arrows,
                      int tickLimit = DefaultTickLimit);
