#pragma once

#include "assets/asset_registry.h"
#include "stage/direction.h"
#include "stage/stage.h"

#include <atomic>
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

bool operator==(const SolvedArrow& a, const SolvedArrow& b);
// West to east, then south to north, then in Direction order: a layout sorted
// this way is written the same whatever order the search laid it in.
bool operator<(const SolvedArrow& a, const SolvedArrow& b);

// A way through a stage. solved is false when no placement within the stage's
// allowances wins; arrows and ticks are then empty and 0.
struct Solution {
    bool solved = false;
    // In the order the run first meets their tiles.
    std::vector<SolvedArrow> arrows;
    // Ticks from Go to the win.
    int ticks = 0;
    // The node limit or the cancel flag stopped the search before an answer:
    // solved is false and nothing is known.
    bool gaveUp = false;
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
    // Placements of more arrows than this are not tried, whatever the stage
    // allows; negative for no limit beyond the allowances. A generator that
    // wants exactly N arrows need not prove that N + 1 do not win.
    int arrowLimit = -1;
    // Placements of fewer arrows than this are taken as known not to win and
    // are not searched: a caller that has proved them so starts here.
    int fewestArrows = 0;
    // solveStage takes the first win it meets with the fewest arrows, not the
    // quickest: the fewest arrows are found as surely and sooner, but which
    // win it is (and its ticks) may depend on the number of threads.
    bool anyWin = false;
    // The search gives up (and says so) once a thread has tried this many
    // decisions; 0 for no limit. With one thread where it gives up is the
    // same on every run; with more it depends on how the tasks fell.
    std::uint64_t nodeLimit = 0;
    // When set, the search gives up as soon as it sees the flag, so a caller
    // with a deadline can stop it from another thread.
    const std::atomic<bool>* cancel = nullptr;
    // countMinimalLayouts lists every minimal layout, not only their number.
    bool keepLayouts = false;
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
    // With keepLayouts: each of the layouts, its arrows sorted, the list sorted.
    std::vector<std::vector<SolvedArrow>> winning;
    // The node limit or the cancel flag stopped the search before an answer:
    // solved is false and nothing is known.
    bool gaveUp = false;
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
