// The arrow lines burrowbound-solve --play reads: what is taken, and the one
// line that names the first fault.
#include "tests/stage/stage_fixture.h"
#include "tools/solver/arrow_lines.h"

#include <gtest/gtest.h>

#include <ostream>

#include <sstream>

namespace {

// One input for readArrowLines, with the fault text it must report and the number of arrows it
// must hand back.
struct LinesCase {
    const char* name;
    const char* input;
    // Empty when every line is taken.
    const char* fault;
    std::size_t taken;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const LinesCase& c, std::ostream* out) {
    *out << c.name;
}

// On the fixture's 3 x 3 board with 3 north, 2 south, 1 east and no west
// arrows.
const LinesCase Cases[] = {
    {"EveryArrowOfTheStock", "0 0 north\n0 1 north\n0 2 north\n1 0 south\n1 1 south\n2 2 east\n",
     "", 6},
    {"NoLinesNoArrows", "", "", 0},
    {"FieldsAroundWordsMayBeSpacedFreely", "  2\t1   east  \n", "", 1},
    {"TwoFields", "0 0 north\n1 1\n", "line 2: expected \"i j direction\", found 2 fields", 1},
    {"ABlankLine", "\n", "line 1: expected \"i j direction\", found 0 fields", 0},
    {"FourFields", "0 0 north now\n", "line 1: expected \"i j direction\", found 4 fields", 0},
    {"AColumnOffTheBoard", "3 0 north\n", "line 1: tile (3, 0) is off the 3 x 3 board", 0},
    {"ANegativeRow", "0 -1 north\n", "line 1: tile (0, -1) is off the 3 x 3 board", 0},
    {"NotANumber", "one 0 north\n", "line 1: tile (one, 0) is off the 3 x 3 board", 0},
    {"AnUnknownDirection", "0 0 up\n",
     "line 1: unknown direction \"up\" (north, south, east or west)", 0},
    {"NoneIsNoArrow", "0 0 none\n",
     "line 1: unknown direction \"none\" (north, south, east or west)", 0},
    {"TwoArrowsOnATile", "1 1 north\n1 1 south\n", "line 2: a second arrow on tile (1, 1)", 1},
    {"BeyondTheAllowance", "0 0 east\n1 1 east\n", "line 2: no east arrow left: the stage allows 1",
     1},
    {"ADirectionTheStageDoesNotAllow", "0 0 west\n",
     "line 1: no west arrow left: the stage allows 0", 0},
};

class ArrowLinesRead : public testing::TestWithParam<LinesCase> {};

TEST_P(ArrowLinesRead, TakesGoodLinesAndNamesTheFirstFault) {
    const LinesCase& c = GetParam();
    StageFixture fixture;
    const StageText text;
    // The cases rely on the 3 x 3 size and the per-direction allowance of this loaded stage, so
    // changing the fixture's stage text changes every expected fault.
    const Stage stage(fixture.writeStage("lines.xml", text.xml()).c_str(), &fixture.registry());
    std::istringstream in(c.input);

    const ArrowLines lines = readArrowLines(in, stage);

    // An empty expected fault also checks that good input reports none.
    EXPECT_EQ(lines.fault, c.fault);
    EXPECT_EQ(lines.arrows.size(), c.taken);
}

// Each instance is named after its case, so case names must stay unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, ArrowLinesRead, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<LinesCase>& info) {
                             return std::string(info.param.name);
                         });

// The parameterised cases only count arrows. This test checks that each arrow keeps the i, j and
// direction written on its line, in input order, with the first number as i.
TEST(ArrowLinesRead, GivesTheArrowsInTheOrderWritten) {
    StageFixture fixture;
    const StageText text;
    const Stage stage(fixture.writeStage("lines.xml", text.xml()).c_str(), &fixture.registry());
    std::istringstream in("2 1 east\n0 2 south\n");

    const ArrowLines lines = readArrowLines(in, stage);

    ASSERT_EQ(lines.arrows.size(), 2u);
    EXPECT_EQ(lines.arrows[0].i, 2);
    EXPECT_EQ(lines.arrows[0].j, 1);
    EXPECT_EQ(lines.arrows[0].direction, EAST);
    EXPECT_EQ(lines.arrows[1].i, 0);
    EXPECT_EQ(lines.arrows[1].j, 2);
    EXPECT_EQ(lines.arrows[1].direction, SOUTH);
}

} // namespace
