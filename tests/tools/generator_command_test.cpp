// burrowbound-generate as a program: the stages it writes keep every stage
// rule when read back by the game's own loader and graded again, the same
// options and seed give the same bytes on any number of threads, and bad
// input or a time limit passed leaves nothing behind. Reads data/ from the
// project root, as the tool does.
#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "assets/fault.h"
#include "stage/stage.h"
#include "stage/stage_loader.h"
#include "stage/stage_writer.h"
#include "tests/support/command_output.h"
#include "tests/support/scratch_directory.h"
#include "tests/tools/shipped_content.h"
#include "tools/generator/candidate_stage.h"
#include "tools/solver/run_explanation.h"
#include "tools/solver/stage_rules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

struct CommandResult {
    std::string out;
    std::string err;
    int status;
};

// Runs the generator with arguments from the project root; standard error is
// kept apart (not a terminal, so no progress display).
CommandResult runGenerator(const std::string& arguments, const ScratchDirectory& scratch) {
    const std::string errPath = scratch.path("stderr.txt");
    const CommandOutput run =
        runShell(std::string(BURROWBOUND_GENERATE_TOOL) + " " + arguments + " 2>" + errPath);
    return {run.out, readFile(errPath), run.status};
}

class GeneratedStages : public ShippedContent {
protected:
    ScratchDirectory scratch;
};

struct Request {
    int arrows;
    unsigned long long seed;
};

void PrintTo(const Request& r, std::ostream* os) {
    *os << r.arrows << " arrows, seed " << r.seed;
}

class GeneratedStageRules : public GeneratedStages, public testing::WithParamInterface<Request> {};

// What the tool says and what it wrote agree with a grade made from scratch
// of the file the game's loader reads, and that grade keeps every rule: the
// fewest arrows asked for, the allowance, chance, the answers and the length
// of the win, every tile in view, no hedge on the edge or in an enemy's
// colours, only the content's names, and every enemy needed.
TEST_P(GeneratedStageRules, KeepEveryRuleWhenReadBackAndGradedAgain) {
    const Request request = GetParam();
    const std::string out = scratch.path("made.xml");
    const CommandResult run =
        runGenerator("--arrows " + std::to_string(request.arrows) + " --seed " +
                         std::to_string(request.seed) + " " + out,
                     scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    clearFault();
    const Stage stage(out.c_str(), registry.get());
    ASSERT_FALSE(faultPending()) << "the game refuses " << out;
    const StageDescription read = StageLoader::load(out.c_str());
    // Written by the stage writer: the description read back writes the same bytes.
    EXPECT_EQ(StageWriter::write(read), readFile(out));

    const StageGrade grade = gradeStage(out, *registry);
    for (const std::string& broken : brokenRules(grade)) {
        ADD_FAILURE() << broken;
    }
    EXPECT_EQ(grade.minimal.minimum, static_cast<std::size_t>(request.arrows));
    EXPECT_EQ(grade.allowance, static_cast<std::size_t>(request.arrows) + 1);
    std::ostringstream line;
    line << out << ": minimum " << request.arrows << " arrows, " << grade.minimal.layouts
         << " minimal layouts, " << grade.randomWins << " of 2000 random layouts win, seed "
         << request.seed << ", ";
    EXPECT_EQ(run.out.rfind(line.str(), 0), 0u) << run.out << "against\n" << line.str();
    EXPECT_TRUE(std::regex_search(run.out, std::regex(", [0-9]+\\.[0-9] s\n$"))) << run.out;

    for (const std::string& fault : tilesOutOfView(stage)) {
        ADD_FAILURE() << fault;
    }
    for (const std::string& hedge : hedgesOnTheEdge(read)) {
        ADD_FAILURE() << hedge;
    }
    std::set<std::string> enemyLooks;
    for (const ObjectDescription& o : read.objects) {
        if (o.type == "enemy") {
            enemyLooks.insert(o.material);
        }
    }
    EXPECT_EQ(enemyLooks.count(read.wallMaterial), 0u) << "hedges of " << read.wallMaterial;
    EXPECT_GE(stage.bunnies.size(), 1u);
    EXPECT_GE(stage.goals.size(), 1u);
    EXPECT_GE(stage.enemies.size(), 1u);
    EXPECT_GE(stage.walls.size(), 1u);
    EXPECT_FALSE(stage.trees.empty());
    for (const ObjectDescription& o : read.objects) {
        const bool intoFence =
            (o.direction == "north" && o.y == static_cast<int>(read.ySize) - 1) ||
            (o.direction == "south" && o.y == 0) ||
            (o.direction == "east" && o.x == static_cast<int>(read.xSize) - 1) ||
            (o.direction == "west" && o.x == 0);
        EXPECT_FALSE(o.type == "enemy" && intoFence)
            << "an enemy on tile " << o.x << " " << o.y << " faces the fence";
    }

    // The answer --explain plays passes no enemy close by in the open.
    const Solution answer = solveStage(out, *registry);
    ASSERT_TRUE(answer.solved);
    Stage played(out.c_str(), registry.get());
    const RunExplanation explained = explainRun(played, answer.arrows);
    EXPECT_FALSE(nearMissInTheOpen(explained.closestInTheOpen)) << explained.lines.back();

    // Taking any enemy away changes the fewest arrows or the answers.
    SearchOptions keeping;
    keeping.keepLayouts = true;
    const MinimalLayouts with = countMinimalLayouts(out, *registry, keeping);
    for (int enemy = 0; enemy < enemyCount(read); ++enemy) {
        SCOPED_TRACE(testing::Message() << "without enemy " << enemy + 1);
        const std::string less = scratch.path("less.xml");
        std::string error;
        ASSERT_TRUE(StageWriter::save(withoutEnemy(read, enemy), less, error)) << error;
        const MinimalLayouts without = countMinimalLayouts(less, *registry, keeping);
        EXPECT_TRUE(without.minimum != with.minimum || without.winning != with.winning);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedStageRules,
                         testing::Values(Request{1, 1}, Request{1, 7}, Request{2, 1}, Request{2, 3},
                                         Request{3, 1}, Request{4, 2}),
                         [](const testing::TestParamInfo<Request>& info) {
                             return std::to_string(info.param.arrows) + "ArrowsSeed" +
                                    std::to_string(info.param.seed);
                         });

// The seed alone decides the stage: one thread or two, the same bytes; another
// seed, another stage. The stage's name comes from the seed too.
TEST_F(GeneratedStages, TheSeedAloneDecidesTheBytes) {
    const std::string one = scratch.path("one.xml");
    const std::string two = scratch.path("two.xml");
    const std::string other = scratch.path("other.xml");
    ASSERT_EQ(runGenerator("--arrows 2 --seed 11 --threads 1 " + one, scratch).status, 0);
    ASSERT_EQ(runGenerator("--arrows 2 --seed 11 --threads 2 " + two, scratch).status, 0);
    ASSERT_EQ(runGenerator("--arrows 2 --seed 12 --threads 2 " + other, scratch).status, 0);
    EXPECT_EQ(readFile(one), readFile(two));
    EXPECT_NE(readFile(one), readFile(other));
    const StageDescription a = StageLoader::load(one.c_str());
    const StageDescription b = StageLoader::load(other.c_str());
    EXPECT_NE(a.name, b.name);
    EXPECT_TRUE(std::regex_match(a.name, std::regex("[A-Z][a-z]+ [A-Z][a-z]+"))) << a.name;

    const std::string named = scratch.path("named.xml");
    ASSERT_EQ(
        runGenerator("--arrows 2 --seed 11 --name 'Tom & \"Jerry\"' " + named, scratch).status, 0);
    EXPECT_EQ(StageLoader::load(named.c_str()).name, "Tom & \"Jerry\"");
}

// With no seed, one is taken from the clock and printed, and it makes the
// same stage again.
TEST_F(GeneratedStages, ASeedFromTheClockIsPrintedAndMakesTheStageAgain) {
    const std::string first = scratch.path("first.xml");
    const CommandResult run = runGenerator("--arrows 1 " + first, scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    std::smatch seed;
    ASSERT_TRUE(std::regex_search(run.out, seed, std::regex("seed ([0-9]+),"))) << run.out;
    const std::string again = scratch.path("again.xml");
    ASSERT_EQ(runGenerator("--arrows 1 --seed " + seed[1].str() + " " + again, scratch).status, 0);
    EXPECT_EQ(readFile(first), readFile(again));
}

struct Refusal {
    const char* name;
    // Arguments before the output file; OUT stands for the output path.
    const char* arguments;
    // Part of the one line on standard error.
    const char* says;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

const Refusal refusals[] = {
    {"UnknownOption", "--colour blue OUT", "unknown option --colour"},
    {"NoArrows", "--arrows 0 OUT", "--arrows takes a whole number from 1 to 8, not \"0\""},
    {"TooManyArrows", "--arrows 9 OUT", "--arrows takes a whole number from 1 to 8, not \"9\""},
    {"ArrowsNotANumber", "--arrows four OUT", "--arrows takes a whole number"},
    {"BoardTooNarrow", "--size 3x6 OUT", "--size takes WxH, each side from 4 to 32 tiles"},
    {"BoardMalformed", "--size 7by6 OUT", "not \"7by6\""},
    {"BoardTooSmallForTheArrows", "--arrows 5 --size 5x5 OUT",
     "a board of 5x5 is too small for 5 arrows: it needs at least 28 tiles"},
    {"BoardOffTheScreen", "--size 30x20 OUT", "a board of 30x20 does not fit the 800 x 600 window"},
    {"NegativeSeed", "--seed -3 OUT", "--seed takes a whole number"},
    {"SeedTooLarge", "--seed 18446744073709551616 OUT", "--seed takes a whole number"},
    {"NoTime", "--time-limit 0 OUT", "--time-limit takes a whole number from 1 to 86400"},
    {"NoThreads", "--threads 0 OUT", "--threads takes a whole number from 1 to 64"},
    {"ValueMissing", "OUT --seed", "--seed needs a value"},
    {"TwoOutputs", "OUT OUT", "one output file only"},
    {"NoOutput", "--arrows 2", "no output file"},
    {"FolderMissing", "DIR/missing/stage.xml", "the folder DIR/missing does not exist"},
    // A folder no one may make files in, root included.
    {"FolderNotWritable", "/proc/sys/stage.xml", "the folder /proc/sys cannot be written"},
};

class GeneratorRefusals : public testing::TestWithParam<Refusal> {};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// One line on standard error, status 2, and nothing written anywhere.
TEST_P(GeneratorRefusals, RefuseWithOneLineAndWriteNothing) {
    const ScratchDirectory scratch;
    const std::string folder = scratch.path("out");
    std::filesystem::create_directory(folder);
    const std::string out = folder + "/stage.xml";
    const std::string arguments =
        replaced(replaced(GetParam().arguments, "OUT", out), "DIR", folder);
    const CommandResult run = runGenerator(arguments, scratch);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    const std::string says = replaced(GetParam().says, "DIR", folder);
    EXPECT_NE(run.err.find(says), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneratorRefusals, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

// Eight arrows do not come in a second: the tool says so, with its seed, and
// leaves the file that was there as it was.
TEST_F(GeneratedStages, ATimeLimitPassedLeavesTheOldFileAndFails) {
    const std::string out = scratch.write("kept.xml", "an older stage\n");
    const CommandResult run = runGenerator("--arrows 8 --seed 5 --time-limit 1 " + out, scratch);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, out + ": no stage needing exactly 8 arrows kept every rule within 1 s "
                             "(seed 5); nothing written\n");
    EXPECT_EQ(readFile(out), "an older stage\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()),
                            std::filesystem::directory_iterator()),
              2)
        << "only the old file and the captured standard error";
}

// An interrupt mid-search leaves the old file as it was and removes the
// candidates' folder, and the tool still ends by the signal. The signal is
// sent once that folder exists, when the tool is listening for it.
TEST_F(GeneratedStages, AnInterruptLeavesTheOldFileAndNoCandidatesBehind) {
    const std::string out = scratch.write("kept.xml", "an older stage\n");
    const std::string temporary = scratch.path("temporary");
    std::filesystem::create_directory(temporary);
    const std::string errPath = scratch.path("stderr.txt");
    const auto start = std::chrono::steady_clock::now();
    const CommandOutput run =
        runShell("TMPDIR=" + temporary + " " + BURROWBOUND_GENERATE_TOOL +
                 " --arrows 6 --seed 1 --time-limit 60 " + out + " 2>" + errPath +
                 " & tool=$!; for wait in $(seq 100); do [ -n \"$(ls " + temporary +
                 ")\" ] && break; sleep 0.1; done; kill -TERM $tool; wait $tool; echo $?");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.out, std::to_string(128 + SIGTERM) + "\n") << "ended by the signal";
    EXPECT_LT(took.count(), 30) << "the search stops at the signal, not at its time limit";
    EXPECT_EQ(readFile(errPath), out + ": interrupted; nothing written\n");
    EXPECT_EQ(readFile(out), "an older stage\n");
    EXPECT_TRUE(std::filesystem::is_empty(temporary));
}

TEST(GeneratorHelp, ListsTheOptions) {
    const ScratchDirectory scratch;
    const CommandResult run = runGenerator("--help", scratch);
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--arrows N", "--size WxH", "--seed S", "--name NAME", "--time-limit SECONDS",
          "--threads K", "--data-root DIR", "OUT.xml"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

} // namespace
