// burrowbound-solve as a program: its report per file, in order, on standard
// output, and its exit status.
#include "tests/stage/stage_fixture.h"
#include "tests/support/command_output.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the solver with arguments in the working directory, keeping standard
// error apart in errPath.
CommandOutput runSolver(const std::string& arguments, const std::string& errPath) {
    return runShell(std::string(BURROWBOUND_SOLVE_TOOL) + " " + arguments + " 2>" + errPath);
}

// a.xml, won by one north arrow in 19 ticks, and b.xml, the same board with
// no arrow to lay.
void writeSolvableAndHopeless(const StageFixture& fixture) {
    StageText solvable;
    solvable.body = agentAt("bunny", "east", 0, 0) + goalAt(1, 1);
    StageText hopeless = solvable;
    hopeless.body = "<arrows north=\"0\" south=\"0\" east=\"0\" west=\"0\"/>" + solvable.body;
    fixture.writeStage("a.xml", solvable.xml());
    fixture.writeStage("b.xml", hopeless.xml());
}

TEST(SolverCommand, ReportsEachFileInOrderAndFailsWhenOneHasNoSolution) {
    StageFixture fixture;
    writeSolvableAndHopeless(fixture);

    const CommandOutput both = runSolver("data/stages/a.xml data/stages/b.xml", "err.txt");
    EXPECT_EQ(both.out, "data/stages/a.xml: solved with 1 arrows in 19 ticks\n"
                        "1 0 north\n"
                        "data/stages/b.xml: no solution\n");
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(readFile("err.txt"), "");

    const CommandOutput one = runSolver("data/stages/a.xml", "err.txt");
    EXPECT_EQ(one.out, "data/stages/a.xml: solved with 1 arrows in 19 ticks\n1 0 north\n");
    EXPECT_EQ(one.status, 0);
}

std::string usage() {
    const std::string program = BURROWBOUND_SOLVE_TOOL;
    return "usage: " + program +
           " FILE...\n"
           "           the fewest arrows that win each stage file, and where they go\n"
           "       " +
           program +
           " --play FILE < ARROWS\n"
           "           plays FILE with the arrows read as \"i j direction\" lines\n"
           "       " +
           program +
           " --grade FILE...\n"
           "           how hard each stage file is to win by chance\n"
           "       " +
           program +
           " --explain FILE\n"
           "           plays the answer for FILE and tells what happens, tick by tick\n"
           "       --data-root DIR first, before any of them, reads the game's content\n"
           "           from DIR/data instead of ./data\n";
}

TEST(SolverCommand, WithoutFilesPrintsItsUsageAndFailsAndWithHelpSucceeds) {
    StageFixture fixture;
    for (const char* arguments :
         {"", "--play", "--grade", "--play a.xml b.xml", "--explain", "--explain a.xml b.xml"}) {
        SCOPED_TRACE(arguments);
        const CommandOutput result = runSolver(arguments, "err.txt");
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(readFile("err.txt"), usage());
    }
    const CommandOutput help = runSolver("--help", "err.txt");
    EXPECT_EQ(help.out, usage());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(readFile("err.txt"), "");
    const CommandOutput rootOnly = runSolver("--data-root .", "err.txt");
    EXPECT_EQ(rootOnly.status, 2);
    EXPECT_EQ(readFile("err.txt"), usage());
}

// With --data-root the content comes from another folder, while the stage
// files are still named from the working directory, and the report names
// them as they were given.
TEST(SolverCommand, ReadsTheContentFromTheDataRootAndTheStagesFromHere) {
    StageFixture fixture;
    writeSolvableAndHopeless(fixture);
    ScratchDirectory elsewhere;
    elsewhere.write("mine/a.xml", readFile("data/stages/a.xml"));
    const std::string content = std::filesystem::current_path().string();
    std::filesystem::current_path(elsewhere.path());

    const CommandOutput solved =
        runSolver("--data-root '" + content + "' mine/a.xml", elsewhere.path("err.txt"));
    EXPECT_EQ(solved.out, "mine/a.xml: solved with 1 arrows in 19 ticks\n1 0 north\n");
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(readFile("err.txt"), "");

    elsewhere.write("arrows.txt", "1 0 north\n");
    const CommandOutput played = runSolver(
        "--data-root '" + content + "' --play mine/a.xml <arrows.txt", elsewhere.path("err.txt"));
    EXPECT_EQ(played.out, "mine/a.xml: won in 19 ticks\n");
    EXPECT_EQ(played.status, 0);

    // Here there is no data/ to read the lists from; the registry says so on
    // standard output, as the game does.
    const CommandOutput withoutRoot = runSolver("mine/a.xml", elsewhere.path("err.txt"));
    EXPECT_EQ(withoutRoot.out,
              "Loading resource data/textures.txt failed: No such file or directory\n");
    EXPECT_EQ(withoutRoot.status, 2);
    EXPECT_EQ(readFile("err.txt"), "");

    const CommandOutput missingRoot =
        runSolver("--data-root nowhere mine/a.xml", elsewhere.path("err.txt"));
    EXPECT_EQ(missingRoot.status, 2);
    EXPECT_EQ(readFile("err.txt"),
              "cannot read the game's content from nowhere/data: No such file or directory\n");
    std::filesystem::current_path(content);
}

struct PlayCase {
    const char* name;
    const char* arrows;
    const char* out;
    const char* err;
    int status;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const PlayCase& c, std::ostream* out) {
    *out << c.name;
}

// The bunny at (0, 1) heads east for the goal at (2, 1), 20 ticks away; the
// enemy above the goal reaches it on tick 4 unless turned. Turned north, the
// enemy is trapped in its corner; a south arrow under the bunny keeps it
// going to and fro between (0, 1) and (0, 0).
const PlayCase PlayCases[] = {
    {"Won", "2 2 west\n", "data/stages/play.xml: won in 20 ticks\n", "", 0},
    {"Lost", "", "data/stages/play.xml: lost in 4 ticks\n", "", 1},
    {"NoEnd", "2 2 north\n0 1 south\n", "data/stages/play.xml: no end in 800 ticks\n", "", 1},
    {"RefusedWithoutRunning", "2 2 west\n7 1 north\n", "",
     "data/stages/play.xml: line 2: tile (7, 1) is off the 3 x 3 board\n", 2},
};

class SolverPlay : public testing::TestWithParam<PlayCase> {};

TEST_P(SolverPlay, PrintsOneLineForTheRunOrRefusesTheArrows) {
    const PlayCase& c = GetParam();
    StageFixture fixture;
    StageText text;
    text.body = "<arrows north=\"1\" south=\"1\" east=\"1\" west=\"1\"/>" +
                agentAt("bunny", "east", 0, 1) + agentAt("enemy", "south", 2, 2) + goalAt(2, 1);
    fixture.writeStage("play.xml", text.xml());
    std::FILE* arrows = std::fopen("arrows.txt", "w");
    ASSERT_NE(arrows, nullptr);
    std::fputs(c.arrows, arrows);
    std::fclose(arrows);

    const CommandOutput result = runSolver("--play data/stages/play.xml <arrows.txt", "err.txt");

    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(readFile("err.txt"), c.err);
    EXPECT_EQ(result.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Runs, SolverPlay, testing::ValuesIn(PlayCases),
                         [](const testing::TestParamInfo<PlayCase>& info) {
                             return std::string(info.param.name);
                         });

// One line a file; the counts themselves are checked against playing every
// placement in the solver's own tests.
TEST(SolverCommand, GradesEachFileOnOneLineTheSameOnEveryRun) {
    StageFixture fixture;
    writeSolvableAndHopeless(fixture);

    const CommandOutput first = runSolver("--grade data/stages/a.xml data/stages/b.xml", "err.txt");
    const std::regex line("data/stages/a\\.xml: minimum 1 arrows, [1-9][0-9]* minimal layouts, "
                          "[0-9]+ of 2000 random layouts win, [1-9][0-9]* search nodes\n"
                          "data/stages/b\\.xml: no solution\n");
    EXPECT_TRUE(std::regex_match(first.out, line)) << first.out;
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(readFile("err.txt"), "");
    EXPECT_EQ(runSolver("--grade data/stages/a.xml data/stages/b.xml", "err.txt").out, first.out);
}

// A file the game would refuse is reported in the loader's words, counts as
// status 2, and the files after it are still solved.
TEST(SolverCommand, ARefusedStageFileIsReportedAndTheNextOneSolved) {
    StageFixture fixture;
    writeSolvableAndHopeless(fixture);
    StageText misfit;
    misfit.body = agentAt("bunny", "east", 5, 0);
    fixture.writeStage("c.xml", misfit.xml());

    const CommandOutput result = runSolver(
        "data/stages/b.xml data/stages/missing.xml data/stages/c.xml data/stages/a.xml", "err.txt");
    EXPECT_EQ(result.out, "data/stages/b.xml: no solution\n"
                          "data/stages/a.xml: solved with 1 arrows in 19 ticks\n"
                          "1 0 north\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(readFile("err.txt"), "Unable to open data/stages/missing.xml\n"
                                   "data/stages/c.xml : bunny at (5, 0) is outside the board\n");

    const CommandOutput play = runSolver("--play data/stages/missing.xml </dev/null", "err.txt");
    EXPECT_EQ(play.out, "");
    EXPECT_EQ(play.status, 2);
    EXPECT_EQ(readFile("err.txt"), "Unable to open data/stages/missing.xml\n");
}

struct ExplainCase {
    const char* name;
    // Agents, bonuses, goals and walls on a 3 x 3 board, with the fixture's
    // allowances unless an arrows element comes first.
    std::string body;
    const char* out;
    const char* err;
    int status;
};

void PrintTo(const ExplainCase& c, std::ostream* out) {
    *out << c.name;
}

// The second enemy is made on another mesh, to be told apart by its name.
const std::string EnemyOnTheBigCube =
    "<agent type=\"enemy\" mesh=\"big_cube\" highmesh=\"cube\"><direction>west</direction>"
    "<material>GreenShiny</material><position x=\"0\" y=\"0\"/></agent>\n";

// Tile centres are a whole unit apart, the actors 0.5 across moving 1/16 a
// tick, burrows 1 across, hedges and fences 0.1 thick on the tiles' sides and
// the board's edge boxes 0.1 thick on its rim; bonuses do not spin, so their
// boxes stay 0.5 square. A box meets another when its side reaches it, so an
// actor meets a burrow with its centre 0.75 short of the burrow's, and a hedge
// or an edge with its centre 0.2 short of the tile's side (after 20 ticks from
// the middle of the tile before); a bounce puts it back on the middle.
const ExplainCase ExplainCases[] = {
    // The bonus at (1, 0) is met after 8 ticks; the north arrow there turns
    // the bunny at tick 15, 1/16 short of the tile's centre, and four ticks
    // north bring it to the burrow.
    {"AnArrowTurnABonusAndTheBurrow",
     agentAt("bunny", "east", 0, 0) + bonusAt(7, 1, 0) + goalAt(1, 1),
     "tick 8: bunny 1 took bonus 1 (cube) on tile 1 0, 7 points\n"
     "tick 15: bunny 1 turned from east to north by the arrow on tile 1 0\n"
     "tick 19: bunny 1 reached burrow 1 on tile 1 1\n"
     "tick 19: won: the last bunny is home, 507 points\n"
     "closest approach: none, the stage has no enemy\n"
     "closest in the open: none, the stage has no enemy\n",
     "", 0},
    // No arrow is needed: the north edge turns the bunny east and the hedge on
    // the east side of the top middle tile turns it south, onto the burrow.
    {"TheEdgeAndAHedgeTurnTheBunny",
     agentAt("bunny", "north", 0, 1) + wallAt("east", 1, 2) + goalAt(1, 0),
     "tick 20: bunny 1 turned from north to east at the board's edge on the north side of tile 0 "
     "2\n"
     "tick 40: bunny 1 turned from east to south at the hedge on the east side of tile 1 2\n"
     "tick 60: bunny 1 reached burrow 1 on tile 1 0\n"
     "tick 60: won: the last bunny is home, 500 points\n"
     "closest approach: none, the stage has no enemy\n"
     "closest in the open: none, the stage has no enemy\n",
     "", 0},
    // The enemy above the burrow is turned north on its first tick, meets the
    // fence five ticks later and turns east, and the arrow turns it north
    // again at once: it is held in the corner from then on. It comes closest
    // at tick 16, back on its tile's centre when the bunny is on the middle
    // one (a tie at tick 17 keeps the first); held, it is no threat, so in the
    // open it came closest the tick before the hold, 1.91 tiles away.
    {"AnEnemyHeldInTheCornerByTheArrowAndTheFence",
     "<arrows north=\"1\" south=\"1\" east=\"1\" west=\"1\"/>" + agentAt("bunny", "east", 0, 1) +
         agentAt("enemy", "south", 2, 2) + goalAt(2, 1),
     "tick 1: enemy 1 (cube) turned from south to north by the arrow on tile 2 2\n"
     "tick 6: enemy 1 (cube) turned from north to east at the fence on the north side of tile 2 2\n"
     "tick 7: enemy 1 (cube) held by the arrow on tile 2 2 (north) and the fence on the north "
     "side of tile 2 2: it turns on the spot\n"
     "tick 20: bunny 1 reached burrow 1 on tile 2 1\n"
     "tick 20: won: the last bunny is home, 500 points\n"
     "closest approach: enemy 1 (cube) and bunny 1, 1.41 tiles apart at tick 16\n"
     "closest in the open: enemy 1 (cube) and bunny 1, 1.91 tiles apart at tick 6\n",
     "", 0},
    // The still enemy is one tile from the bunny's row, behind a hedge: the
    // bunny walks past it at one tile, but never in the open.
    {"AnEnemyBehindAHedgeIsNeverMetInTheOpen",
     agentAt("bunny", "east", 0, 1) + agentAt("enemy", "none", 1, 2) + wallAt("south", 1, 2) +
         goalAt(2, 1),
     "tick 20: bunny 1 reached burrow 1 on tile 2 1\n"
     "tick 20: won: the last bunny is home, 500 points\n"
     "closest approach: enemy 1 (cube) and bunny 1, 1.00 tiles apart at tick 16\n"
     "closest in the open: none, a hedge or a hold always stood between them\n",
     "", 0},
    // Actors are numbered in file order, an enemy named by its mesh. Bunny 2
    // is home first, and within that tick before the second enemy turns at
    // the fence; it passes the first bunny's path 0.88 from it at tick 10
    // (5/8 of a tile on each axis). The still enemy never comes as close.
    {"ActorsNamedInFileOrderAndToldInTheStepsOrder",
     agentAt("bunny", "east", 0, 1) + agentAt("bunny", "east", 1, 2) +
         agentAt("enemy", "none", 2, 0) + EnemyOnTheBigCube + goalAt(2, 1) + goalAt(2, 2),
     "tick 4: bunny 2 reached burrow 2 on tile 2 2\n"
     "tick 4: enemy 2 (big_cube) turned from west to north at the fence on the west side of "
     "tile 0 0\n"
     "tick 20: bunny 1 reached burrow 1 on tile 2 1\n"
     "tick 20: won: the last bunny is home, 500 points\n"
     "closest approach: enemy 2 (big_cube) and bunny 1, 0.88 tiles apart at tick 10\n"
     "closest in the open: enemy 2 (big_cube) and bunny 1, 0.88 tiles apart at tick 10\n",
     "", 0},
    {"NoSolution",
     "<arrows north=\"0\" south=\"0\" east=\"0\" west=\"0\"/>" + agentAt("bunny", "east", 0, 0) +
         goalAt(1, 1),
     "data/stages/explain.xml: no solution\n", "", 1},
    {"RefusedInTheGamesWords", agentAt("bunny", "east", 5, 0), "",
     "data/stages/explain.xml : bunny at (5, 0) is outside the board\n", 2},
};

class SolverExplain : public testing::TestWithParam<ExplainCase> {};

TEST_P(SolverExplain, TellsTheAnswersRunOneHappeningALine) {
    const ExplainCase& c = GetParam();
    StageFixture fixture;
    StageText text;
    text.bonusRotate = 0.0;
    text.body = c.body;
    fixture.writeStage("explain.xml", text.xml());

    const CommandOutput result = runSolver("--explain data/stages/explain.xml", "err.txt");

    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(readFile("err.txt"), c.err);
    EXPECT_EQ(result.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Boards, SolverExplain, testing::ValuesIn(ExplainCases),
                         [](const testing::TestParamInfo<ExplainCase>& info) {
                             return std::string(info.param.name);
                         });

class SolverExplainsShippedStage : public testing::TestWithParam<int> {};

// The shipped stages, read from data/ in the project root where the tests
// run: the account is the same on every run, its ticks never go back, every
// turn has its cause, every arrow of the plain form's answer turns or holds
// an actor, and it ends with the win on the tick the plain form gives.
TEST_P(SolverExplainsShippedStage, TellsTheWinOfThePlainAnswerTheSameOnEveryRun) {
    const std::string file = "data/stages/stage0" + std::to_string(GetParam()) + ".xml";
    const std::string err = testing::TempDir() + "explain_err.txt";
    const CommandOutput plain = runSolver(file, err);
    ASSERT_EQ(plain.status, 0) << readFile(err);
    std::smatch ticks;
    ASSERT_TRUE(std::regex_search(plain.out, ticks, std::regex("^[^\n]* in ([0-9]+) ticks\n")));

    const CommandOutput first = runSolver("--explain " + file, err);
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(readFile(err), "");
    EXPECT_EQ(runSolver("--explain " + file, err).out, first.out);

    const std::string approach =
        "enemy [0-9]+ \\([a-z_]+\\) and bunny [0-9]+, [0-9]+\\.[0-9]{2} tiles apart at tick [0-9]+";
    const std::regex ending("\ntick " + ticks.str(1) +
                            ": won: the last bunny is home, [0-9]+ points\n"
                            "closest approach: (none, the stage has no enemy|" +
                            approach + ")\nclosest in the open: (none, the stage has no enemy|" +
                            "none, a hedge or a hold always stood between them|" + approach +
                            ")\n$");
    EXPECT_TRUE(std::regex_search(first.out, ending)) << first.out;
    const std::regex happening("tick ([0-9]+): (.*)");
    const std::regex turned("(bunny|enemy) .* turned from [a-z]+ to [a-z]+ "
                            "(by the arrow on tile [0-9]+ [0-9]+|at the .*)");
    std::istringstream told(first.out);
    int last = 0;
    for (std::string line; std::getline(told, line) && line.rfind("closest approach: ", 0) != 0;) {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(line, parts, happening)) << line;
        EXPECT_GE(std::stoi(parts.str(1)), last) << line;
        last = std::stoi(parts.str(1));
        if (parts.str(2).find(" turned ") != std::string::npos) {
            EXPECT_TRUE(std::regex_match(parts.str(2), turned)) << line;
        }
    }
    std::istringstream answer(plain.out);
    std::string heading;
    std::getline(answer, heading);
    for (std::string i, j, direction; answer >> i >> j >> direction;) {
        const std::string tile = "the arrow on tile " + i + " " + j;
        EXPECT_NE(first.out.find(tile), std::string::npos) << tile;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, SolverExplainsShippedStage, testing::Range(1, 7),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Stage0" + std::to_string(info.param);
                         });

} // namespace
