#pragma once

#include "assets/asset_registry.h"
#include "stage/stage.h"
#include "stage/stage_description.h"
#include "tools/solver/stage_solver.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The rules every stage the game ships or generates is held to, in one place:
// the shipped-stage tests and the generator both ask these functions, so the
// two cannot drift apart. Each check returns what is wrong, one line per
// fault, or nothing.

// A win takes from five seconds to a little over half a minute, at 20 ticks a
// second: long enough to watch the arrows work, short enough to try again.
constexpr int ShortestWin = 100;
constexpr int LongestWin = 640;
// From this many arrows a stage is no longer won by laying its allowance
// anywhere: fewer than ChanceWins of the grade's random layouts may win.
constexpr std::size_t ChanceRuleFrom = 3;
constexpr int ChanceWins = 20;
// From this many arrows the answer is one of at most MostMinimalLayouts, and
// the allowance gives at most one arrow more than it needs.
constexpr std::size_t TightRulesFrom = 4;
constexpr std::uint64_t MostMinimalLayouts = 4;

// A player sees an enemy coming when it walks free towards a bunny; a win that
// hangs on an enemy passing within a tile of one, with no hedge between them,
// is decided by a few ticks the screen does not show. Held by an arrow, or
// behind a hedge, an enemy may come as close as the board allows.
constexpr double NearestInTheOpen = 1.0;

// True when the closest in the open that --explain prints for the answer
// (RunExplanation::closestInTheOpen, in tiles) is a near miss: compared as it
// is printed, to the hundredth.
bool nearMissInTheOpen(double closestInTheOpen);

// A stage measured as --grade measures it, with the allowance it gives and
// the quickest win with the fewest arrows.
struct StageGrade {
    MinimalLayouts minimal;
    // Of GradeLayouts random layouts of the whole allowance.
    int randomWins = 0;
    // Arrows of every direction together.
    std::size_t allowance = 0;
    // Ticks of the quickest of the minimal layouts; 0 when none wins.
    int winTicks = 0;
};

// Grades the stage file at path: its minimal layouts (kept, whatever
// options.keepLayouts says), its random wins and its quickest minimal win.
StageGrade gradeStage(const std::string& path, AssetRegistry& registry,
                      const SearchOptions& options = {});

// What the grade breaks: no win at all, a win with no arrow, an allowance
// with no arrow to spare (or, from TightRulesFrom, more than one), too many
// chance wins or minimal layouts for the minimum, a win too quick or too slow.
std::vector<std::string> brokenRules(const StageGrade& grade);

// The tiles that the game's camera for this board does not show right of the
// control panel and clear of the stage-name panel in the 800 x 600 window.
// Sets up the stage camera, which is shared: call it from one thread only.
std::vector<std::string> tilesOutOfView(const Stage& stage);

// Hedges standing on the board's outer edge, where the fence already turns
// every actor: they do nothing but read as part of the fence, or hide where it
// ends. Read from the description as the loader gives it, since a stage keeps
// no walls in its own once it has built them.
std::vector<std::string> hedgesOnTheEdge(const StageDescription& description);
