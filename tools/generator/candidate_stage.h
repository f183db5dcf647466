#pragma once

#include "stage/stage_description.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What every generated stage wears: the shipped stages' scales, speeds,
// shaders and content, so a generated stage looks and plays like one of them.
struct CandidateShape {
    int width = 8;
    int height = 7;
    // The fewest arrows asked for; the layout grows busier with it.
    int arrows = 4;
    std::string name;
};

// A stage laid out from seed: bunnies starting on their way along an edge or
// a row, one or two burrows well away from them, a few short hedge runs that
// never stand on the board's outer edge, enemies of the shipped kinds on their
// own paths, never facing the fence beside them, and trees beside the board
// where the camera sees them. The allowance is left at arrows of every
// direction, for the search to find which it needs; bonuses come once the way
// is known (placeBonuses).
StageDescription candidateStage(const CandidateShape& shape, std::uint64_t seed);

// Sets the four allowances, in north, south, east, west order.
void setAllowance(StageDescription& stage, const std::array<int, 4>& allowance);

// The description without its enemy number `enemy` (counted in file order).
StageDescription withoutEnemy(const StageDescription& stage, int enemy);

// How many enemies the description lists.
int enemyCount(const StageDescription& stage);

// Lays one or two carrots or strawberries on tiles of `way`, the tiles the
// winning run crosses in order, where nothing else stands: the points lie
// along the answer, as in the shipped stages.
void placeBonuses(StageDescription& stage, const std::vector<std::pair<int, int>>& way,
                  std::uint64_t seed);
