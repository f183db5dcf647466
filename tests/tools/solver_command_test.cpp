// burrowbound-solve as a program: its report per file, in order, on standard
// output, and its exit status.
#include "tests/stage/stage_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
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

TEST(SolverCommand, ReportsEachFileInOrderAndFailsWhenOneHasNoSolution) {
    StageFixture fixture;
    StageText solvable;
    solvable.body = agentAt("bunny", "east", 0, 0) + goalAt(1, 1);
    StageText hopeless = solvable;
    hopeless.body = "<arrows north=\"0\" south=\"0\" east=\"0\" west=\"0\"/>" + solvable.body;
    fixture.writeStage("a.xml", solvable.xml());
    fixture.writeStage("b.xml", hopeless.xml());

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

TEST(SolverCommand, WithoutFilesPrintsItsUsageAndFails) {
    StageFixture fixture;
    const CommandResult result = runSolver("", "err.txt");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(readFile("err.txt"), std::string("usage: ") + BURROWBOUND_SOLVE_TOOL + " FILE...\n");
}

TEST(SolverCommand, AStageFileThatCannotBeReadEndsWithTheLoadersMessage) {
    StageFixture fixture;
    const CommandResult result = runSolver("data/stages/missing.xml", "err.txt");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(readFile("err.txt"), "Unable to open data/stages/missing.xml\n");
}

} // namespace
