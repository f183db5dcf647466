// The bound the search cuts placements with: it must never ask more arrows
// than a win really lays, or the search would miss answers. Checked on real
// runs: every winning run of the shipped stages and of generated candidates,
// played with its arrows laid from the start, keeps every bunny at no arrow
// from home at every tick, whatever hedges, bounces, holds and runs off the
// middle of a row the run goes through.
#include "stage/stage_writer.h"
#include "tests/stage/stage_fixture.h"
#include "tests/support/scratch_directory.h"
#include "tests/tools/shipped_content.h"
#include "tools/generator/candidate_stage.h"
#include "tools/solver/board_places.h"
#include "tools/solver/home_bound.h"
#include "tools/solver/random_layouts.h"
#include "tools/solver/stage_solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Layout = std::vector<SolvedArrow>;

// Plays layout on the stage at path tick by tick; true when it wins. Every
// tick, each bunny still out must be no arrow from home on the board the
// layout left.
bool winsWithEveryBunnyInReach(const std::string& path, AssetRegistry& registry,
                               const Layout& layout) {
    Stage stage(path.c_str(), &registry);
    layArrows(stage, layout);
    HomeBound bound(stage);
    const std::size_t rows = stage.tiles[0].size();
    std::vector<Direction> arrowOn(stage.tiles.size() * rows, NONE);
    for (const SolvedArrow& arrow : layout) {
        arrowOn[static_cast<std::size_t>(arrow.i) * rows + static_cast<std::size_t>(arrow.j)] =
            arrow.direction;
    }
    // Every arrow the win needs is laid: none is left to buy.
    const bool noneInStock[4] = {false, false, false, false};
    Vector3* focus = nullptr;
    for (int tick = 0; tick < DefaultTickLimit; ++tick) {
        for (const auto& bunny : stage.bunnies) {
            const int needed = bound.arrowsHome(tileUnder(stage, bunny->position), bunny->direction,
                                                arrowOn, noneInStock);
            EXPECT_EQ(needed, 0) << path << ", tick " << tick << ", bunny at " << bunny->position.x
                                 << " " << bunny->position.z;
            if (needed != 0) {
                return false;
            }
        }
        const StepResult result = stage.runningTick(focus);
        if (result != StepResult::Continue) {
            return result == StepResult::Won;
        }
    }
    return false;
}

// The stage's minimal layouts and those of its random layouts that win.
std::vector<Layout> winningLayouts(const std::string& path, AssetRegistry& registry,
                                   int arrowLimit) {
    SearchOptions options;
    options.keepLayouts = true;
    options.arrowLimit = arrowLimit;
    std::vector<Layout> layouts = countMinimalLayouts(path, registry, options).winning;
    Stage stage(path.c_str(), &registry);
    for (const Layout& layout : randomLayouts(stage, GradeLayouts, GradeSeed)) {
        if (playArrows(stage, layout).result == StepResult::Won) {
            layouts.push_back(layout);
        }
    }
    return layouts;
}

using HomeBoundOnWinningRuns = ShippedContent;

TEST_F(HomeBoundOnWinningRuns, EveryBunnyOfTheShippedStagesIsAlwaysInReach) {
    std::size_t runs = 0;
    for (int stage = 1; stage <= 6; ++stage) {
        const std::string path = "data/stages/stage0" + std::to_string(stage) + ".xml";
        for (const Layout& layout : winningLayouts(path, *registry, -1)) {
            ASSERT_TRUE(winsWithEveryBunnyInReach(path, *registry, layout));
            ++runs;
        }
    }
    EXPECT_GT(runs, 100u) << "too few winning runs to tell";
}

// Generated candidates with the whole stock in hand win in many ways, each
// a different walk past their hedges and enemies.
TEST_F(HomeBoundOnWinningRuns, EveryBunnyOfGeneratedCandidatesIsAlwaysInReach) {
    ScratchDirectory scratch;
    std::size_t runs = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        CandidateShape shape;
        shape.width = 7;
        shape.height = 6;
        shape.arrows = 3;
        shape.name = "Candidate";
        const std::string path =
            scratch.write("candidate.xml", StageWriter::write(candidateStage(shape, seed)));
        for (const Layout& layout : winningLayouts(path, *registry, 2)) {
            ASSERT_TRUE(winsWithEveryBunnyInReach(path, *registry, layout)) << "seed " << seed;
            ++runs;
        }
    }
    EXPECT_GT(runs, 100u) << "too few winning runs to tell";
}

// A bunny walled off from every burrow is lost whatever is laid: the search
// sees so from the start, instead of trying every placement of the stock.
TEST(HomeBoundInTheSearch, ABunnyWalledOffFromTheBurrowIsGivenUpAtOnce) {
    StageFixture fixture;
    StageText text;
    text.xSize = 4;
    text.ySize = 4;
    text.body = "<arrows north=\"2\" south=\"2\" east=\"2\" west=\"2\"/>\n" +
                agentAt("bunny", "east", 0, 0) + goalAt(1, 3);
    for (int i = 0; i < 4; ++i) {
        text.body += wallAt("north", i, 0);
    }
    const std::string path = fixture.writeStage("walled.xml", text.xml());
    const MinimalLayouts counted = countMinimalLayouts(path, fixture.registry());
    EXPECT_FALSE(counted.solved);
    EXPECT_FALSE(counted.gaveUp);
    // One decision looked at for each number of arrows, none played further.
    EXPECT_LE(counted.searchNodes, 9u);
}

} // namespace
