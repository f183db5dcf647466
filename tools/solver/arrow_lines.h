#pragma once

#include "stage/stage.h"
#include "tools/solver/stage_solver.h"

#include <istream>
#include <string>
#include <vector>

// Arrows written one to a line as the solver prints them, "i j direction".
struct ArrowLines {
    std::vector<SolvedArrow> arrows;
    // Empty when every line was taken; otherwise the first fault, naming its
    // line, and arrows holds the lines before it.
    std::string fault;
};

// Reads arrow lines for stage: each must be three fields, a tile on the board,
// one of the four directions, a tile no earlier line used, and an arrow the
// stage's allowance for that direction still has.
ArrowLines readArrowLines(std::istream& in, const Stage& stage);
