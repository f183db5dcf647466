// The six shipped stages as a player meets them: every tile in view right of
// the control panel and clear of the stage-name panel, and each stage won only
// with arrows, within its allowances, in a run of a few seconds to about half
// a minute. The solver's answer is played again from the start.
#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "stage/stage.h"
#include "stage/stage_loader.h"
#include "tests/tools/shipped_content.h"
#include "tools/solver/run_explanation.h"
#include "tools/solver/stage_rules.h"
#include "tools/solver/stage_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace {

using ShippedStages = ShippedContent;

TEST_F(ShippedStages, EveryTileIsInViewRightOfThePanelAndBelowTheStageName) {
    for (int index = 0; index < StageCount; ++index) {
        const Stage stage(stagePaths[index], registry.get());
        for (const std::string& fault : tilesOutOfView(stage)) {
            ADD_FAILURE() << stagePaths[index] << ": " << fault;
        }
    }
}

// A hedge in an enemy's colours reads as an enemy from the game's camera, and
// an enemy as a piece of hedge: no stage's hedges wear a material that an
// enemy wears in any stage.
TEST_F(ShippedStages, HedgesWearNoEnemysMaterial) {
    std::set<std::string> enemyMaterials;
    for (int index = 0; index < StageCount; ++index) {
        const Stage stage(stagePaths[index], registry.get());
        for (const ObjectDescription& object : stage.description.objects) {
            if (object.type == "enemy") {
                enemyMaterials.insert(object.material);
            }
        }
    }
    ASSERT_FALSE(enemyMaterials.empty());
    for (int index = 0; index < StageCount; ++index) {
        const Stage stage(stagePaths[index], registry.get());
        EXPECT_EQ(enemyMaterials.count(stage.description.wallMaterial), 0u)
            << stagePaths[index] << ": hedges of " << stage.description.wallMaterial;
    }
}

// The fence already turns every actor at the board's edge; a hedge there
// does nothing but read as part of the fence, or hide where it ends.
TEST_F(ShippedStages, NoHedgeStandsOnTheBoardsEdge) {
    for (int index = 0; index < StageCount; ++index) {
        // The stage keeps no walls in its description once it has built
        // them, so the file is read as the loader gives it.
        for (const std::string& hedge : hedgesOnTheEdge(StageLoader::load(stagePaths[index]))) {
            ADD_FAILURE() << stagePaths[index] << ": " << hedge;
        }
    }
}

// The solver's quickest answer is a real win: laid from the start, it wins
// in the ticks the search counted.
TEST_F(ShippedStages, EachAnswerWinsAgainWhenPlayedFromTheStart) {
    for (int index = 0; index < StageCount; ++index) {
        SCOPED_TRACE(stagePaths[index]);
        const Solution solution = solveStage(stagePaths[index], *registry);
        ASSERT_TRUE(solution.solved);
        Stage stage(stagePaths[index], registry.get());
        const RunOutcome replay = playArrows(stage, solution.arrows);
        EXPECT_EQ(replay.result, StepResult::Won);
        EXPECT_EQ(replay.ticks, solution.ticks);
    }
}

// No answer hangs on a near miss the screen does not show (stage_rules.h).
TEST_F(ShippedStages, NoAnswerHangsOnANearMissInTheOpen) {
    for (int index = 0; index < StageCount; ++index) {
        SCOPED_TRACE(stagePaths[index]);
        const Solution solution = solveStage(stagePaths[index], *registry);
        ASSERT_TRUE(solution.solved);
        Stage stage(stagePaths[index], registry.get());
        const RunExplanation run = explainRun(stage, solution.arrows);
        ASSERT_EQ(run.outcome.result, StepResult::Won);
        EXPECT_FALSE(nearMissInTheOpen(run.closestInTheOpen)) << run.lines.back();
    }
}

// The rules every stage is held to (tools/solver/stage_rules.h), measured as
// --grade measures them: won only with arrows, within the allowance and with
// one to spare, in a run of five seconds to about half a minute; from three
// arrows chance wins fewer than one layout in a hundred; from four the answer
// is one of at most four and the allowance leaves at most one arrow to spare.
// Then the six rise in difficulty as designed: the fewest arrows rise and
// never fall, from one or two to five.
TEST_F(ShippedStages, ObeyTheStageRulesAndRiseInDifficultyAsDesigned) {
    SearchOptions options;
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::size_t previous = 0;
    for (int index = 0; index < StageCount; ++index) {
        SCOPED_TRACE(stagePaths[index]);
        const StageGrade grade = gradeStage(stagePaths[index], *registry, options);
        for (const std::string& broken : brokenRules(grade)) {
            ADD_FAILURE() << broken;
        }
        ASSERT_TRUE(grade.minimal.solved);
        const std::size_t minimum = grade.minimal.minimum;
        EXPECT_GE(minimum, previous);
        previous = minimum;
        if (index == 0) {
            EXPECT_LE(minimum, 2u);
        }
        if (index == 2) {
            EXPECT_GE(minimum, ChanceRuleFrom);
        }
        if (index == 3 || index == 4) {
            EXPECT_GE(minimum, TightRulesFrom);
        }
        if (index == 5) {
            EXPECT_GE(minimum, 5u);
        }
    }
}

} // namespace
