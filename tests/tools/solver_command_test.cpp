// burrowbound-solve as a program: its report per file, in order, on standard
// output, and its exit status.
#include "tests/stage/stage_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace {

struct CommandResult {
    std::string out;
    int status;
};

// Runs the solver with arguments in the working directory, keeping standard
// error apart in errPath.
CommandResult runSolver(const std::string& arguments, const std::string& errPath) {
    const std::string command =
        std::string(BURROWBOUND_SOLVE_TOOL) + " " + arguments + " 2>" + errPath;
    FILE* pipe = popen(command.c_str(), "r");
    CommandResult result{"", -1};
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        result.out += buffer.data();
    }
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

std::string readFile(const std::string& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "r")) {
        int c;
        while ((c = std::fgetc(file)) != EOF) {
            text += static_cast<char>(c);
        }
        std::fclose(file);
    }
    return text;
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

    const CommandResult both = runSolver("data/stages/a.xml data/stages/b.xml", "err.txt");
    EXPECT_EQ(both.out, "data/stages/a.xml: solved with 1 arrows in 19 ticks\n"
                        "1 0 north\n"
                        "data/stages/b.xml: no solution\n");
    EXPECT_EQ(both.status, 1);
    EXPECT_EQ(readFile("err.txt"), "");

    const CommandResult one = runSolver("data/stages/a.xml", "err.txt");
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
           "       --data-root DIR first, before any of them, reads the game's content\n"
           "           from DIR/data instead of ./data\n";
}

TEST(SolverCommand, WithoutFilesPrintsItsUsageAndFailsAndWithHelpSucceeds) {
    StageFixture fixture;
    for (const char* arguments : {"", "--play", "--grade", "--play a.xml b.xml"}) {
        SCOPED_TRACE(arguments);
        const CommandResult result = runSolver(arguments, "err.txt");
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(readFile("err.txt"), usage());
    }
    const CommandResult help = runSolver("--help", "err.txt");
    EXPECT_EQ(help.out, usage());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(readFile("err.txt"), "");
    const CommandResult rootOnly = runSolver("--data-root .", "err.txt");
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

    const CommandResult solved =
        runSolver("--data-root '" + content + "' mine/a.xml", elsewhere.path("err.txt"));
    EXPECT_EQ(solved.out, "mine/a.xml: solved with 1 arrows in 19 ticks\n1 0 north\n");
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(readFile("err.txt"), "");

    elsewhere.write("arrows.txt", "1 0 north\n");
    const CommandResult played = runSolver(
        "--data-root '" + content + "' --play mine/a.xml <arrows.txt", elsewhere.path("err.txt"));
    EXPECT_EQ(played.out, "mine/a.xml: won in 19 ticks\n");
    EXPECT_EQ(played.status, 0);

    // Here there is no data/ to read the lists from; the registry says so on
    // standard output, as the game does.
    const CommandResult withoutRoot = runSolver("mine/a.xml", elsewhere.path("err.txt"));
    EXPECT_EQ(withoutRoot.out,
              "Loading resource data/textures.txt failed: No such file or directory\n");
    EXPECT_EQ(withoutRoot.status, 2);
    EXPECT_EQ(readFile("err.txt"), "");

    const CommandResult missingRoot =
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

    const CommandResult result = runSolver("--play data/stages/play.xml <arrows.txt", "err.txt");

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

    const CommandResult first = runSolver("--grade data/stages/a.xml data/stages/b.xml", "err.txt");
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

    const CommandResult result = runSolver(
        "data/stages/b.xml data/stages/missing.xml data/stages/c.xml data/stages/a.xml", "err.txt");
    EXPECT_EQ(result.out, "data/stages/b.xml: no solution\n"
                          "data/stages/a.xml: solved with 1 arrows in 19 ticks\n"
                          "1 0 north\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(readFile("err.txt"), "Unable to open data/stages/missing.xml\n"
                                   "data/stages/c.xml : bunny at (5, 0) is outside the board\n");

    const CommandResult play = runSolver("--play data/stages/missing.xml </dev/null", "err.txt");
    EXPECT_EQ(play.out, "");
    EXPECT_EQ(play.status, 2);
    EXPECT_EQ(readFile("err.txt"), "Unable to open data/stages/missing.xml\n");
}

} // namespace
