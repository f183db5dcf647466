#pragma once

#include "assets/asset_registry.h"
#include "tools/solver/stage_solver.h"

#include <cstdint>
#include <string>
#include <vector>

// How --grade measures a stage: this many random layouts, from this seed.
constexpr int GradeLayouts = 2000;
constexpr std::uint64_t GradeSeed = 20261213;

// Placements a player could make without thinking: the stage's whole
// allowance laid on distinct tiles chosen uniformly at random (the first
// directions in north, south, east, west order, should the allowance hold more
// arrows than the board has tiles). The same seed gives the same layouts on
// every machine.
std::vector<std::vector<SolvedArrow>> randomLayouts(const Stage& stage, int count,
                                                    std::uint64_t seed);

// How many of the layouts win the stage file at path within the tick limit,
// played on options.threads threads.
int countWinningLayouts(const std::string& path, AssetRegistry& registry,
                        const std::vector<std::vector<SolvedArrow>>& layouts,
                        const SearchOptions& options = {});
