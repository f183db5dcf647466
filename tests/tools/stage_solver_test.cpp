// The solver on small boards whose best answer is worked out by hand: a 3 x 3
// board, 1 x 1 goals and 0.5 x 0.5 actors moving 1/16 unit a tick, so every
// position is exact. A bunny without arrows runs round the edge of the board
// clockwise and never reaches the middle tile.
#include "stage/board_grid.h"
#include "tests/stage/stage_fixture.h"
#include "tools/solver/run_explanation.h"
#include "tools/solver/stage_solver.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

struct SolverCase {
    const char* name;
    // Object elements, and an arrows element that overrides the fixture's
    // allowances (north 3, south 2, east 1, west 0) where it is given.
    std::string body;
    int tickLimit;
    bool solved;
    std::vector<SolvedArrow> arrows;
    int ticks;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const SolverCase& c, std::ostream* out) {
    *out << c.name;
}

std::string allowances(int north, int south, int east, int west) {
    return "<arrows north=\"" + std::to_string(north) + "\" south=\"" + std::to_string(south) +
           "\" east=\"" + std::to_string(east) + "\" west=\"" + std::to_string(west) + "\"/>\n";
}

// The bunny at the south-west corner heading east, the goal in the middle.
const std::string CornerToMiddle = agentAt("bunny", "east", 0, 0) + goalAt(1, 1);

// The bunny two tiles short of the goal, an enemy on the tile north of the goal
// heading into it.
const std::string EnemyAboveTheGoal =
    agentAt("bunny", "east", 0, 1) + agentAt("enemy", "south", 2, 2) + goalAt(2, 1);

const SolverCase Cases[] = {
    // 1.25 units to the goal's face at 1/16 a tick.
    {"GoalStraightAheadNeedsNoArrow",
     agentAt("bunny", "east", 0, 1) + goalAt(2, 1),
     DefaultTickLimit,
     true,
     {},
     20},
    // The arrow turns it 1/16 short of the centre of (1, 0), at tick 15; four
    // ticks north reach the goal.
    {"MiddleGoalTakesOneArrowWhereTheBunnyFirstPassesBelowIt",
     CornerToMiddle,
     DefaultTickLimit,
     true,
     {{1, 0, NORTH}},
     19},
    // Only a south arrow: the bunny goes east to the corner (36 ticks), turns
    // south and west (4), runs back west (36) and up the west side (36), and
    // on the north row meets the arrow above the goal (15) and goes down (4).
    {"OnlyTheDirectionsInStockAreLaid",
     allowances(0, 1, 0, 0) + CornerToMiddle,
     DefaultTickLimit,
     true,
     {{1, 2, SOUTH}},
     131},
    {"AWinJustInsideTheTickLimitIsFound",
     allowances(0, 1, 0, 0) + CornerToMiddle,
     131,
     true,
     {{1, 2, SOUTH}},
     131},
    {"AWinPastTheTickLimitIsNotFound", allowances(0, 1, 0, 0) + CornerToMiddle, 130, false, {}, 0},
    // The loop round the edge repeats, so the search ends without a limit.
    {"NoStockMeansNoWayToTheMiddle",
     allowances(0, 0, 0, 0) + CornerToMiddle,
     DefaultTickLimit,
     false,
     {},
     0},
    // A still enemy blocks the straight way: the bunny meets it at tick 8.
    // Turned north on its first tick, it runs up the west side (20 ticks),
    // along the north row (36), and down onto the goal (4). Arrows under the
    // enemy only set it moving into the bunny or the goal.
    {"AStillEnemyIsGoneRoundTheLongWay",
     agentAt("bunny", "east", 0, 1) + agentAt("enemy", "none", 1, 1) + goalAt(2, 1),
     DefaultTickLimit,
     true,
     {{0, 1, NORTH}},
     61},
    // The enemy would reach the goal on tick 4. Only an arrow under it, laid
    // before the step of tick 1, keeps it away. North and west both do (north
    // traps it in the corner: its bounces turn it east, then south, back over
    // the arrow), and north is tried first.
    {"AnEnemyBoundForTheGoalIsTurnedAway",
     allowances(1, 1, 1, 1) + EnemyAboveTheGoal,
     DefaultTickLimit,
     true,
     {{2, 2, NORTH}},
     20},
    {"AnEnemyBoundForTheGoalIsSentWestWhenOnlyWestIsInStock",
     allowances(0, 0, 0, 1) + EnemyAboveTheGoal,
     DefaultTickLimit,
     true,
     {{2, 2, WEST}},
     20},
};

class StageSolver : public testing::TestWithParam<SolverCase> {};

TEST_P(StageSolver, FindsTheFewestArrowsAndThenTheQuickestWin) {
    const SolverCase& c = GetParam();
    StageFixture fixture;
    StageText text;
    text.body = c.body;
    const std::string path = fixture.writeStage("solve.xml", text.xml());

    SearchOptions options;
    options.tickLimit = c.tickLimit;
    const Solution solution = solveStage(path, fixture.registry(), options);

    EXPECT_EQ(solution.solved, c.solved);
    ASSERT_EQ(solution.arrows.size(), c.arrows.size());
    for (std::size_t k = 0; k < c.arrows.size(); ++k) {
        EXPECT_EQ(solution.arrows[k].i, c.arrows[k].i) << k;
        EXPECT_EQ(solution.arrows[k].j, c.arrows[k].j) << k;
        EXPECT_EQ(solution.arrows[k].direction, c.arrows[k].direction) << k;
    }
    EXPECT_EQ(solution.ticks, c.ticks);
    if (solution.solved) {
        Stage stage(path.c_str(), &fixture.registry());
        const RunOutcome replay = playArrows(stage, solution.arrows, c.tickLimit);
        EXPECT_EQ(replay.result, StepResult::Won);
        EXPECT_EQ(replay.ticks, c.ticks);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, StageSolver, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<SolverCase>& info) {
                             return std::string(info.param.name);
                         });

// Laid before the run, the arrows of an answer win in the
// ticks the answer gives; without them the same stage does not.
TEST(PlayArrows, LaysTheArrowsAndRunsToTheEnd) {
    StageFixture fixture;
    StageText text;
    text.body = CornerToMiddle;
    const std::string path = fixture.writeStage("play.xml", text.xml());
    Stage stage(path.c_str(), &fixture.registry());

    const RunOutcome won = playArrows(stage, {{1, 0, NORTH}});
    EXPECT_EQ(won.result, StepResult::Won);
    EXPECT_EQ(won.ticks, 19);
    EXPECT_EQ(stage.arrows.count(tileKey(1, 0)), 1u);
    EXPECT_EQ(stage.arrowsLeft[NORTH], 2);

    const RunOutcome looping = playArrows(stage, {}, 500);
    EXPECT_EQ(looping.result, StepResult::Continue);
    EXPECT_EQ(looping.ticks, 500);
    EXPECT_TRUE(stage.arrows.empty());
}

// Every placement of exactly k arrows within the stock, played from Go: the
// count of those that win and the quickest win among them.
struct BruteForce {
    std::uint64_t wins = 0;
    int quickest = 0;
    // Each winning layout, its arrows sorted; the list sorted.
    std::vector<std::vector<SolvedArrow>> layouts;
};

BruteForce playEveryPlacement(Stage& stage, int k, int tickLimit) {
    const int columns = static_cast<int>(stage.tiles.size());
    const int rows = static_cast<int>(stage.tiles[0].size());
    const int tiles = columns * rows;
    stage.resetAll();
    int stock[4];
    for (int d = 0; d < 4; ++d) {
        stock[d] = stage.arrowsLeft[d];
    }
    BruteForce result;
    std::vector<SolvedArrow> layout;
    // Tiles in increasing order, each with every direction still in stock.
    std::function<void(int)> place = [&](int from) {
        if (static_cast<int>(layout.size()) == k) {
            const RunOutcome outcome = playArrows(stage, layout, tickLimit);
            if (outcome.result == StepResult::Won) {
                result.quickest =
                    result.wins == 0 ? outcome.ticks : std::min(result.quickest, outcome.ticks);
                ++result.wins;
                std::vector<SolvedArrow> sorted = layout;
                std::sort(sorted.begin(), sorted.end());
                result.layouts.push_back(sorted);
            }
            return;
        }
        for (int tile = from; tile < tiles; ++tile) {
            for (const Direction d : {NORTH, SOUTH, EAST, WEST}) {
                if (stock[d] == 0) {
                    continue;
                }
                --stock[d];
                layout.push_back({tile / rows, tile % rows, d});
                place(tile + 1);
                layout.pop_back();
                ++stock[d];
            }
        }
    };
    place(0);
    std::sort(result.layouts.begin(), result.layouts.end());
    return result;
}

struct OracleCase {
    const char* name;
    int xSize;
    int ySize;
    std::string body;
    // The fewest arrows that win, as playing every placement finds.
    int minimum;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const OracleCase& c, std::ostream* out) {
    *out << c.name;
}

const OracleCase OracleCases[] = {
    {"CornerToMiddle", 3, 3, CornerToMiddle, 1},
    {"EnemyAboveTheGoal", 3, 3, allowances(1, 1, 1, 1) + EnemyAboveTheGoal, 1},
    {"TwoBunniesAStillEnemyAndAWall", 4, 4,
     allowances(1, 1, 1, 1) + agentAt("bunny", "west", 2, 1) + agentAt("bunny", "west", 3, 0) +
         agentAt("enemy", "south", 3, 3) + agentAt("enemy", "none", 1, 1) + goalAt(2, 3) +
         wallAt("north", 3, 2),
     2},
    {"TwoBunniesPastAWallAndABonus", 5, 4,
     allowances(1, 1, 1, 1) + agentAt("bunny", "north", 1, 1) + agentAt("bunny", "north", 3, 3) +
         agentAt("enemy", "west", 1, 2) + goalAt(4, 2) + wallAt("south", 2, 1) + bonusAt(5, 1, 1),
     2},
    {"AnEnemyOnEachSide", 3, 4,
     allowances(1, 1, 1, 1) + agentAt("bunny", "east", 0, 2) + agentAt("enemy", "north", 1, 2) +
         agentAt("enemy", "east", 2, 0) + goalAt(2, 3) + bonusAt(5, 2, 1),
     2},
};

class SolverAgainstEveryPlacement : public testing::TestWithParam<OracleCase> {};

// The search against playing every placement one by one: the same fewest
// arrows, the same quickest win, the same winning placements, on one thread or
// two (and the same work counted on both). Asked for any win, it finds one
// of the fewest arrows; started at the minimum, it counts the same layouts
// for less work. Held to one arrow fewer than the minimum, the search finds
// nothing; given too few decisions, it says it gave up rather than that
// nothing wins.
TEST_P(SolverAgainstEveryPlacement, FindsWhatPlayingEveryPlacementFinds) {
    const OracleCase& c = GetParam();
    StageFixture fixture;
    StageText text;
    text.xSize = c.xSize;
    text.ySize = c.ySize;
    text.body = c.body;
    const std::string path = fixture.writeStage("oracle.xml", text.xml());
    Stage stage(path.c_str(), &fixture.registry());
    constexpr int TickLimit = 300;

    BruteForce expected;
    for (int k = 0; k < c.minimum; ++k) {
        ASSERT_EQ(playEveryPlacement(stage, k, TickLimit).wins, 0u) << "won with " << k;
    }
    expected = playEveryPlacement(stage, c.minimum, TickLimit);
    ASSERT_GT(expected.wins, 0u);

    std::uint64_t nodesOnOneThread = 0;
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        SearchOptions options;
        options.tickLimit = TickLimit;
        options.threads = threads;
        const Solution solution = solveStage(path, fixture.registry(), options);
        ASSERT_TRUE(solution.solved);
        EXPECT_EQ(solution.arrows.size(), static_cast<std::size_t>(c.minimum));
        EXPECT_EQ(solution.ticks, expected.quickest);
        EXPECT_EQ(playArrows(stage, solution.arrows, TickLimit).result, StepResult::Won);

        const MinimalLayouts counted = countMinimalLayouts(path, fixture.registry(), options);
        EXPECT_TRUE(counted.solved);
        EXPECT_EQ(counted.minimum, static_cast<std::size_t>(c.minimum));
        EXPECT_EQ(counted.layouts, expected.wins);
        EXPECT_TRUE(counted.winning.empty());
        if (threads == 1) {
            nodesOnOneThread = counted.searchNodes;
        }
        EXPECT_EQ(counted.searchNodes, nodesOnOneThread);

        SearchOptions keeping = options;
        keeping.keepLayouts = true;
        const MinimalLayouts kept = countMinimalLayouts(path, fixture.registry(), keeping);
        EXPECT_EQ(kept.layouts, expected.wins);
        EXPECT_TRUE(kept.winning == expected.layouts);

        SearchOptions anyWin = options;
        anyWin.anyWin = true;
        const Solution first = solveStage(path, fixture.registry(), anyWin);
        ASSERT_TRUE(first.solved);
        EXPECT_EQ(first.arrows.size(), static_cast<std::size_t>(c.minimum));
        EXPECT_EQ(playArrows(stage, first.arrows, TickLimit).result, StepResult::Won);
        anyWin.arrowLimit = c.minimum - 1;
        const Solution none = solveStage(path, fixture.registry(), anyWin);
        EXPECT_FALSE(none.solved);
        EXPECT_FALSE(none.gaveUp);

        SearchOptions fromMinimum = keeping;
        fromMinimum.fewestArrows = c.minimum;
        const MinimalLayouts resumed = countMinimalLayouts(path, fixture.registry(), fromMinimum);
        EXPECT_EQ(resumed.minimum, static_cast<std::size_t>(c.minimum));
        EXPECT_TRUE(resumed.winning == expected.layouts);
        EXPECT_LT(resumed.searchNodes, kept.searchNodes);

        SearchOptions short1 = options;
        short1.arrowLimit = c.minimum - 1;
        EXPECT_FALSE(countMinimalLayouts(path, fixture.registry(), short1).solved);
        EXPECT_FALSE(solveStage(path, fixture.registry(), short1).solved);
        short1.arrowLimit = c.minimum;
        EXPECT_EQ(countMinimalLayouts(path, fixture.registry(), short1).layouts, expected.wins);
    }

    SearchOptions stinting;
    stinting.tickLimit = TickLimit;
    stinting.nodeLimit = nodesOnOneThread - 1;
    const MinimalLayouts stinted = countMinimalLayouts(path, fixture.registry(), stinting);
    EXPECT_TRUE(stinted.gaveUp);
    EXPECT_FALSE(stinted.solved);
    stinting.nodeLimit = nodesOnOneThread;
    const MinimalLayouts enough = countMinimalLayouts(path, fixture.registry(), stinting);
    EXPECT_FALSE(enough.gaveUp);
    EXPECT_EQ(enough.layouts, expected.wins);
    stinting.nodeLimit = 1;
    for (const bool anyWin : {false, true}) {
        stinting.anyWin = anyWin;
        const Solution stintedSolution = solveStage(path, fixture.registry(), stinting);
        EXPECT_TRUE(stintedSolution.gaveUp) << "any win: " << anyWin;
        EXPECT_FALSE(stintedSolution.solved) << "any win: " << anyWin;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, SolverAgainstEveryPlacement, testing::ValuesIn(OracleCases),
                         [](const testing::TestParamInfo<OracleCase>& info) {
                             return std::string(info.param.name);
                         });

struct ExplainedRunCase {
    const char* name;
    std::string body;
    std::vector<SolvedArrow> arrows;
    int tickLimit;
    StepResult result;
    int ticks;
    std::vector<std::string> lines;
    double enemyScale = StageText().enemyScale;
};

void PrintTo(const ExplainedRunCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs the command's answers never show: lost, and stopped at the tick limit.
const ExplainedRunCase ExplainedRunCases[] = {
    // Nothing turns the enemy above the burrow: its side reaches the
    // burrow's after 4 ticks, when the bunny is 1.75 west and 0.75 south of
    // it.
    {"AnEnemyEntersTheBurrow",
     EnemyAboveTheGoal,
     {},
     DefaultTickLimit,
     StepResult::Lost,
     4,
     {"tick 4: lost: enemy 1 (cube) entered burrow 1 on tile 2 1",
      "closest approach: enemy 1 (cube) and bunny 1, 1.90 tiles apart at tick 4",
      "closest in the open: enemy 1 (cube) and bunny 1, 1.90 tiles apart at tick 4"}},
    // Head to head along the middle row, the two meet half a tile apart after
    // 12 ticks, the bunny's centre then nearer the middle tile's.
    {"AnEnemyCatchesTheBunny",
     agentAt("bunny", "east", 0, 1) + agentAt("enemy", "west", 2, 1) + goalAt(1, 2),
     {},
     DefaultTickLimit,
     StepResult::Lost,
     12,
     {"tick 12: lost: enemy 1 (cube) caught bunny 1 on tile 1 1",
      "closest approach: enemy 1 (cube) and bunny 1, 0.50 tiles apart at tick 12",
      "closest in the open: enemy 1 (cube) and bunny 1, 0.50 tiles apart at tick 12"}},
    // A south arrow on the south row points the bunny off the board. Turned
    // there 1/16 short of the tile's centre, it meets the edge four ticks
    // later, is put back on the centre heading west, and the arrow turns it
    // south again on the next tick: it turns there until the limit.
    {"ABunnyHeldAtTheEdgeUntilTheTickLimit",
     CornerToMiddle,
     {{1, 0, SOUTH}},
     100,
     StepResult::Continue,
     100,
     {"tick 15: bunny 1 turned from east to south by the arrow on tile 1 0",
      "tick 19: bunny 1 turned from south to west at the board's edge on the south side of tile 1 "
      "0",
      "tick 20: bunny 1 held by the arrow on tile 1 0 (south) and the board's edge on the south "
      "side of tile 1 0: it turns on the spot",
      "tick 100: no end, the run is stopped", "closest approach: none, the stage has no enemy",
      "closest in the open: none, the stage has no enemy"}},
    // An enemy 0.8 across facing the hedge on its tile's south side reaches
    // it on its first step, as the north arrow under it turns it: the hedge
    // turns it east, the arrow north again on the next tick, and it walks
    // away north. The hedge was behind the arrow, so nothing holds it. The
    // hedge stands across the line from it to the bunny all along.
    {"AnEnemyBrushingAHedgeBehindItsArrowIsNotHeld",
     agentAt("bunny", "east", 0, 0) + agentAt("enemy", "south", 1, 1) + wallAt("south", 1, 1) +
         goalAt(2, 0),
     {{1, 1, NORTH}},
     DefaultTickLimit,
     StepResult::Won,
     20,
     {"tick 1: enemy 1 (cube) turned from south to north by the arrow on tile 1 1",
      "tick 1: enemy 1 (cube) turned from north to east at the hedge on the south side of tile 1 1",
      "tick 2: enemy 1 (cube) turned from east to north by the arrow on tile 1 1",
      "tick 19: enemy 1 (cube) turned from north to east at the fence on the north side of tile 1 "
      "2",
      "tick 20: bunny 1 reached burrow 1 on tile 2 0",
      "tick 20: won: the last bunny is home, 500 points",
      "closest approach: enemy 1 (cube) and bunny 1, 1.37 tiles apart at tick 1",
      "closest in the open: none, a hedge or a hold always stood between them"},
     0.8},
};

class SolverRunExplained : public testing::TestWithParam<ExplainedRunCase> {};

TEST_P(SolverRunExplained, EndsAsPlayingTheArrowsDoesAndTellsWhy) {
    const ExplainedRunCase& c = GetParam();
    StageFixture fixture;
    StageText text;
    text.body = c.body;
    text.enemyScale = c.enemyScale;
    const std::string path = fixture.writeStage("explained.xml", text.xml());
    Stage stage(path.c_str(), &fixture.registry());

    const RunExplanation run = explainRun(stage, c.arrows, c.tickLimit);

    EXPECT_EQ(run.outcome.result, c.result);
    EXPECT_EQ(run.outcome.ticks, c.ticks);
    EXPECT_EQ(run.lines, c.lines);
    const RunOutcome played = playArrows(stage, c.arrows, c.tickLimit);
    EXPECT_EQ(played.result, run.outcome.result);
    EXPECT_EQ(played.ticks, run.outcome.ticks);
}

INSTANTIATE_TEST_SUITE_P(Boards, SolverRunExplained, testing::ValuesIn(ExplainedRunCases),
                         [](const testing::TestParamInfo<ExplainedRunCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
