#pragma once

#include "stage/direction.h"
#include "stage/stage.h"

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
// that the longest win of a stage is meant to take. A run that neither ends
// nor repeats a state within this many ticks is taken as not won.
constexpr int DefaultTickLimit = 800;

// Finds the placement with the fewest arrows, within the stage's allowances,
// that wins, and among those the one that wins in the fewest ticks, by running the stage's own step
// from its start (a running tick is spinBonuses, moveActors, step, as the game's timer does it).
//
// An arrow acts only while an actor's centre lies within 0.1 of the tile's
// centre, so the search decides a tile (no arrow, or one of each direction
// still in stock) the first tick any actor's centre comes that close, before
// the step runs: every placement that can make a difference is tried, and each
// decision is in place before its first effect, so a run is the same as one
// with those arrows laid before Go. A run that comes back to a state it was in
// earlier (the actors' positions and directions and the bonuses left; the
// bonuses' spin is left out) loops for ever and cannot win.
//
// The stage is left restarted, with no arrows and its full stock.
Solution solveStage(Stage& stage, int tickLimit = DefaultTickLimit);

// What a run with a fixed set of arrows came to.
struct RunOutcome {
    StepResult result = StepResult::Continue;
    // Ticks run, up to and including the one that ended the attempt.
    int ticks = 0;
};

// Plays the stage from its start with the arrows laid (each taking one from
// the stock), running ticks until the attempt ends or tickLimit ticks have run. The stage
// is left as the run ended, with the arrows on it.
RunOutcome playArrows(Stage& stage, const std::vector<SolvedArrow>& arrows,
                      int tickLimit = DefaultTickLimit);
