#pragma once

#include "stage/stage.h"
#include "tools/solver/stage_solver.h"

#include <limits>
#include <string>
#include <vector>

// A run told as it happened, for a player or a stage's author to follow.
struct RunExplanation {
    RunOutcome outcome;
    // One line per happening, "tick T: ...", in the order the step meets them
    // within a tick (the bunnies, then the enemies, in list order): an actor
    // turned by an arrow, turned at a hedge, the fence or the board's edge,
    // held turning on the spot by an arrow and the obstacle that turns it
    // back onto it (told once, as the hold begins), a bonus taken, a bunny
    // home, the win, the loss and its cause, or the run given up at the tick
    // limit.
    // Then two closing lines: the closest any enemy came to any bunny, and the
    // closest in the open, with the enemy free to walk and no hedge across the
    // line between them.
    std::vector<std::string> lines;
    // The figure of the last line, in tiles: infinity when no enemy ever
    // stood in the open with a bunny out.
    double closestInTheOpen = std::numeric_limits<double>::infinity();
};

// Lays the arrows (layArrows) and plays the stage with its own running tick,
// as playArrows does, with the same outcome. The run is watched from outside
// the rules: each actor's direction and position, the stage's lists and the
// tick's result are compared before and after every tick. What turned an
// actor, and which bunny took a bonus, cannot always be told that way (an
// arrow and a hedge can both act in one tick), so the step's part for each
// actor is worked out again from the arrows and obstacles the stage holds and
// used only where it ends as the tick did; an actor that turned otherwise is
// told as turned, with no cause. Actors are named as the stage file lists
// them: "bunny 1", "enemy 2 (beetle)" with its mesh, "bonus 1 (carrot)",
// "burrow 1". The same stage and arrows give the same lines on every run.
RunExplanation explainRun(Stage& stage, const std::vector<SolvedArrow>& arrows,
                          int tickLimit = DefaultTickLimit);
