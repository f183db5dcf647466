// The stage rules that the shipped stages and the generator share: each rule
// catches the grade, the board or the hedge that breaks it, and names it.
#include "tests/stage/stage_fixture.h"
#include "tools/solver/random_layouts.h"
#include "tools/solver/stage_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A grade that keeps every rule: four arrows, one answer, one arrow to spare,
// no chance win, a ten-second run.
StageGrade goodGrade() {
    StageGrade grade;
    grade.minimal.solved = true;
    grade.minimal.minimum = 4;
    grade.minimal.layouts = 1;
    grade.allowance = 5;
    grade.randomWins = 0;
    grade.winTicks = 200;
    return grade;
}

// Each case starts from goodGrade and lets change alter it. change is a plain function pointer, so
// only lambdas without captures fit the table.
struct GradeCase {
    const char* name;
    void (*change)(StageGrade&);
    // The one line brokenRules gives, or empty when the grade keeps the rules.
    const char* broken;
};

// Makes gtest print only the case name for a failing case.
void PrintTo(const GradeCase& c, std::ostream* os) {
    *os << c.name;
}

// Most thresholds are tested from both sides. For example, 19 and 20 chance wins at a minimum of
// 3, 99 and 100 ticks, and 640 and 641 ticks.
const GradeCase gradeCases[] = {
    {"KeepsEveryRule", [](StageGrade&) {}, ""},
    {"NoSolution", [](StageGrade& g) { g.minimal.solved = false; },
     "no placement within the allowance wins"},
    {"WonWithoutArrows",
     [](StageGrade& g) {
         // An allowance of 1 over a minimum of 0 leaves one arrow to spare, so only the no-arrow
         // rule breaks.
         g.minimal.minimum = 0;
         g.allowance = 1;
     },
     "won without a single arrow"},
    {"NoArrowToSpare", [](StageGrade& g) { g.allowance = 4; },
     "no arrow to spare: the allowance is 4 for a minimum of 4"},
    {"TwoToSpareFromFour", [](StageGrade& g) { g.allowance = 6; },
     "2 arrows to spare: at most one from a minimum of 4"},
    {"TwoToSpareBelowFour",
     [](StageGrade& g) {
         // Two to spare passes here: the at-most-one limit starts at a minimum of 4.
         g.minimal.minimum = 3;
         g.allowance = 5;
     },
     ""},
    {"TwentyChanceWinsFromThree",
     [](StageGrade& g) {
         // An allowance of 4 keeps exactly one to spare, so only the chance-win rule can break. 20
         // wins out of 2000 layouts is 1%.
         g.minimal.minimum = 3;
         g.allowance = 4;
         g.randomWins = 20;
     },
     "20 of 2000 random layouts win: fewer than 20 may from a minimum of 3"},
    {"NineteenChanceWinsFromThree",
     [](StageGrade& g) {
         g.minimal.minimum = 3;
         g.allowance = 4;
         g.randomWins = 19;
     },
     ""},
    {"ManyChanceWinsBelowThree",
     [](StageGrade& g) {
         // Below a minimum of 3, even 400 chance wins break no rule.
         g.minimal.minimum = 2;
         g.allowance = 3;
         g.randomWins = 400;
     },
     ""},
    {"FiveLayoutsFromFour", [](StageGrade& g) { g.minimal.layouts = 5; },
     "5 minimal layouts: at most 4 from a minimum of 4"},
    {"FiveLayoutsBelowFour",
     [](StageGrade& g) {
         // Twelve minimal layouts pass at a minimum of 3, because the layout cap only applies from
         // 4.
         g.minimal.minimum = 3;
         g.allowance = 4;
         g.minimal.layouts = 12;
     },
     ""},
    {"TooQuick", [](StageGrade& g) { g.winTicks = 99; }, "won in 99 ticks: a win takes 100 to 640"},
    {"QuickestAllowed", [](StageGrade& g) { g.winTicks = 100; }, ""},
    {"SlowestAllowed", [](StageGrade& g) { g.winTicks = 640; }, ""},
    {"TooSlow", [](StageGrade& g) { g.winTicks = 641; },
     "won in 641 ticks: a win takes 100 to 640"},
};

class GradeRules : public testing::TestWithParam<GradeCase> {};

TEST_P(GradeRules, NameTheOneRuleAGradeBreaks) {
    StageGrade grade = goodGrade();
    GetParam().change(grade);
    const std::vector<std::string> broken = brokenRules(grade);
    if (std::string(GetParam().broken).empty()) {
        // gtest builds the streamed message only when the check fails, that is, when broken has an
        // element, so front() always has one to read.
        EXPECT_TRUE(broken.empty()) << broken.front();
    } else {
        // Stops the test before broken[0] is read from an empty vector.
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(broken[0], GetParam().broken);
    }
}

// The test names come from GradeCase::name, so each name must be unique and usable as a gtest
// identifier.
INSTANTIATE_TEST_SUITE_P(Cases, GradeRules, testing::ValuesIn(gradeCases),
                         [](const testing::TestParamInfo<GradeCase>& info) {
                             return std::string(info.param.name);
                         });

// As --explain prints the figure, to the hundredth: 0.995 prints as 1.00.
TEST(StageRules, ANearMissIsUnderATileAsPrinted) {
    // The boundary is 0.995, which rounds to 1.00 when printed. 0.994 is still a near miss and
    // 0.995 is not. Infinity is not a near miss either.
    const struct {
        double closest;
        bool nearMiss;
    } cases[] = {{0.0, true},    {0.5, true},
                 {0.99, true},   {0.994, true},
                 {0.995, false}, {1.0, false},
                 {3.34, false},  {std::numeric_limits<double>::infinity(), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(nearMissInTheOpen(c.closest), c.nearMiss) << c.closest;
    }
}

TEST(StageRules, HedgesOnTheOuterEdgeAreNamedAndInsideOnesAreNot) {
    StageDescription d;
    d.xSize = 4;
    d.ySize = 3;
    // Adds a wall object to d by reference, on the given side of tile x y.
    const auto hedge = [&d](const char* side, int x, int y) {
        ObjectDescription wall;
        wall.type = "wall";
        wall.direction = side;
        wall.x = x;
        wall.y = y;
        d.objects.push_back(wall);
    };
    // On a 4 x 3 board, x runs 0 to 3 and y runs 0 to 2. The first four hedges face off the board:
    // north of row 2, south of row 0, east of column 3 and west of column 0. The last four face a
    // neighbouring tile.
    hedge("north", 1, 2);
    hedge("south", 2, 0);
    hedge("east", 3, 1);
    hedge("west", 0, 0);
    hedge("north", 1, 1);
    hedge("east", 2, 2);
    hedge("west", 1, 0);
    hedge("south", 3, 1);
    const std::vector<std::string> expected = {
        "the hedge on the north side of tile 1 2", "the hedge on the south side of tile 2 0",
        "the hedge on the east side of tile 3 1", "the hedge on the west side of tile 0 0"};
    // The vectors are compared in order, so the hedges are expected in the order they were added.
    EXPECT_EQ(hedgesOnTheEdge(d), expected);
}

// The camera backs away from a board with more rows, so a board of a few
// rows fits, and one far too wide runs off the window on the right.
TEST(StageRules, TilesOffTheWindowAreNamed) {
    StageFixture fixture;
    StageText small;
    small.xSize = 6;
    small.ySize = 5;
    // writeStage returns the path of the written file. The Stage loads that file using the
    // fixture's registry.
    const Stage fits(fixture.writeStage("small.xml", small.xml()).c_str(), &fixture.registry());
    EXPECT_TRUE(tilesOutOfView(fits).empty()) << tilesOutOfView(fits).front();

    // Only the width changes, so the row count, and with it the camera distance, stays the same as
    // on the board that fits.
    StageText wide = small;
    wide.xSize = 30;
    const Stage tooWide(fixture.writeStage("wide.xml", wide.xml()).c_str(), &fixture.registry());
    const std::vector<std::string> faults = tilesOutOfView(tooWide);
    ASSERT_FALSE(faults.empty());
    // With xSize 30 the rightmost column is 29, and its tile is the last one named.
    EXPECT_NE(faults.back().find("tile 29 "), std::string::npos) << faults.back();
    EXPECT_NE(faults.back().find("leaves the window on the right"), std::string::npos)
        << faults.back();
}

} // namespace
