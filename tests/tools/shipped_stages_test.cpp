// The six shipped stages as a player meets them: every tile in view right of
// the control panel and clear of the stage-name panel, and each stage won only
// with arrows, within its allowances, in a run of a few seconds to about half
// a minute. The solver's answer is played again from the start.
#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "hud/screen_layouts.h"
#include "render/camera.h"
#include "render/vector3.h"
#include "stage/stage.h"
#include "stage/stage_loader.h"
#include "tools/solver/random_layouts.h"
#include "tools/solver/run_explanation.h"
#include "tools/solver/stage_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace {

constexpr double WindowWidth = 800.0;
constexpr double WindowHeight = 600.0;

// Ticks at 20 a second: three seconds to a little over half a minute.
constexpr int ShortestWin = 60;
constexpr int LongestWin = 640;

struct WindowPoint {
    double x;
    double y;
};

double dot(const Vector3& a, const Vector3& b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
           static_cast<double>(a.z) * b.z;
}

// Where a world point lands, in window fractions (y up), through the view the
// camera's eye, centre and up give and the in-game perspective.
WindowPoint project(const Vector3& point) {
    Vector3 forward = camera.centre - camera.eye;
    normalize(forward);
    Vector3 side = cross(forward, camera.up);
    normalize(side);
    const Vector3 up = cross(side, forward);
    const Vector3 offset = point - camera.eye;
    const double depth = dot(forward, offset);
    const double f = 1.0 / std::tan(StageFieldOfView * M_PI / 360.0);
    const double aspect = WindowWidth / WindowHeight;
    return {(f / aspect * dot(side, offset) / depth + 1.0) / 2.0,
            (f * dot(up, offset) / depth + 1.0) / 2.0};
}

class ShippedStages : public testing::Test {
protected:
    void SetUp() override {
        fillDataPaths();
        registry = std::make_unique<AssetRegistry>();
        assetRegistry = registry.get();
    }
    void TearDown() override {
        assetRegistry = nullptr;
        registry.reset();
        releaseDataPaths();
    }
    std::unique_ptr<AssetRegistry> registry;
};

TEST_F(ShippedStages, EveryTileIsInViewRightOfThePanelAndBelowTheStageName) {
    for (int index = 0; index < StageCount; ++index) {
        SCOPED_TRACE(stagePaths[index]);
        Stage stage(stagePaths[index], registry.get());
        setupStageCamera(static_cast<int>(stage.description.ySize));
        for (std::size_t i = 0; i < stage.tiles.size(); ++i) {
            for (std::size_t j = 0; j < stage.tiles[i].size(); ++j) {
                double left = 1.0, right = 0.0, bottom = 1.0, top = 0.0;
                for (const Vector3& corner : stage.tiles[i][j].corners) {
                    const WindowPoint p = project(corner);
                    left = std::fmin(left, p.x);
                    right = std::fmax(right, p.x);
                    bottom = std::fmin(bottom, p.y);
                    top = std::fmax(top, p.y);
                }
                SCOPED_TRACE(testing::Message() << "tile " << i << " " << j);
                EXPECT_GT(left, ControlPanelRight);
                EXPECT_LT(right, 1.0);
                EXPECT_GT(bottom, 0.0);
                EXPECT_LT(top, 1.0);
                const bool underName =
                    top > NamePanelBottom && left < NamePanelRight && right > ControlPanelRight;
                EXPECT_FALSE(underName);
            }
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
        const StageDescription d = StageLoader::load(stagePaths[index]);
        const auto last = [](std::uint32_t size) { return static_cast<std::int32_t>(size) - 1; };
        for (const ObjectDescription& wall : d.objects) {
            if (wall.type != "wall") {
                continue;
            }
            const bool onTheEdge = (wall.direction == "north" && wall.y == last(d.ySize)) ||
                                   (wall.direction == "south" && wall.y == 0) ||
                                   (wall.direction == "east" && wall.x == last(d.xSize)) ||
                                   (wall.direction == "west" && wall.x == 0);
            EXPECT_FALSE(onTheEdge) << stagePaths[index] << ": the hedge on the " << wall.direction
                                    << " side of tile " << wall.x << " " << wall.y;
        }
    }
}

TEST_F(ShippedStages, EachIsWonOnlyWithArrowsWithinItsAllowancesInAShortRun) {
    for (int index = 0; index < StageCount; ++index) {
        SCOPED_TRACE(stagePaths[index]);
        const Solution solution = solveStage(stagePaths[index], *registry);
        Stage stage(stagePaths[index], registry.get());
        ASSERT_TRUE(solution.solved);
        EXPECT_GE(solution.arrows.size(), 1u) << "won without a single arrow";
        const StageDescription& d = stage.description;
        const int allowed = d.northArrows + d.southArrows + d.eastArrows + d.westArrows;
        EXPECT_GT(allowed, static_cast<int>(solution.arrows.size())) << "no arrow to spare";
        EXPECT_GE(solution.ticks, ShortestWin);
        EXPECT_LE(solution.ticks, LongestWin);

        const RunOutcome replay = playArrows(stage, solution.arrows);
        EXPECT_EQ(replay.result, StepResult::Won);
        EXPECT_EQ(replay.ticks, solution.ticks);
    }
}

// A player sees an enemy coming when it walks free towards a bunny; a win that
// hangs on an enemy passing within a tile of one, with no hedge between them,
// is decided by a few ticks the screen does not show. Held by an arrow, or
// behind a hedge, an enemy may come as close as the board allows. The figure
// is compared as --explain prints it, to the hundredth.
TEST_F(ShippedStages, NoAnswerHangsOnANearMissInTheOpen) {
    for (int index = 0; index < StageCount; ++index) {
        SCOPED_TRACE(stagePaths[index]);
        const Solution solution = solveStage(stagePaths[index], *registry);
        ASSERT_TRUE(solution.solved);
        Stage stage(stagePaths[index], registry.get());
        const RunExplanation run = explainRun(stage, solution.arrows);
        ASSERT_EQ(run.outcome.result, StepResult::Won);
        EXPECT_GE(std::round(run.closestInTheOpen * 100.0), 100.0) << run.lines.back();
    }
}

// The rules the six stages were designed to, measured as --grade measures
// them: the fewest arrows rise and never fall; from the third stage chance
// wins fewer than one layout in a hundred; from the fourth the answer is one
// of at most four and the allowance leaves at most one arrow to spare.
TEST_F(ShippedStages, RiseInDifficultyAsDesigned) {
    SearchOptions options;
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::size_t previous = 0;
    for (int index = 0; index < StageCount; ++index) {
        SCOPED_TRACE(stagePaths[index]);
        const MinimalLayouts minimal = countMinimalLayouts(stagePaths[index], *registry, options);
        ASSERT_TRUE(minimal.solved);
        EXPECT_GE(minimal.minimum, previous);
        previous = minimal.minimum;
        const Stage stage(stagePaths[index], registry.get());
        const StageDescription& d = stage.description;
        const std::size_t allowed =
            static_cast<std::size_t>(d.northArrows + d.southArrows + d.eastArrows + d.westArrows);
        const int chanceWins = countWinningLayouts(
            stagePaths[index], *registry, randomLayouts(stage, GradeLayouts, GradeSeed), options);
        if (index == 0) {
            EXPECT_LE(minimal.minimum, 2u);
        }
        if (index >= 2) {
            EXPECT_LT(chanceWins, GradeLayouts / 100);
        }
        if (index >= 3) {
            EXPECT_LE(minimal.layouts, 4u);
            EXPECT_LE(allowed, minimal.minimum + 1);
        }
        if (index == 4) {
            EXPECT_GE(minimal.minimum, 4u);
        }
        if (index == 5) {
            EXPECT_GE(minimal.minimum, 5u);
        }
    }
}

} // namespace
