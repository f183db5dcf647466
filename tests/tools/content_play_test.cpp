// The shipped content through the game's own loaders, without a window: the
// registry takes every listed file, and every stage builds and plays without
// a message on either stream. Each stage is also won by a planned set of
// arrows within its allowance, so none ships unbeatable.
#include "tests/stage/stage_fixture.h"
#include "tests/tools/content_reading.h"

#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "sound/recorded_sounds.h"
#include "stage/stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct PlannedArrow {
    int i, j;
    Direction direction;
};

struct Plan {
    int stage;
    std::vector<PlannedArrow> arrows;
};

// A way through each stage as it ships; when a stage's layout changes, its
// plan changes with it.
const Plan Plans[] = {
    {0, {{4, 1, NORTH}}},
    {1, {{2, 1, SOUTH}, {1, 2, SOUTH}}},
    {2, {{2, 4, SOUTH}, {1, 2, WEST}, {0, 5, EAST}}},
    {3, {{2, 2, SOUTH}, {2, 1, NORTH}, {1, 4, NORTH}, {1, 5, SOUTH}}},
    {4, {{1, 1, WEST}, {0, 2, EAST}, {7, 2, NORTH}, {7, 4, WEST}}},
    {5, {{0, 7, SOUTH}, {1, 5, SOUTH}, {1, 1, NORTH}, {6, 0, SOUTH}, {0, 0, EAST}, {4, 0, NORTH}}},
};

// Long enough to cross the largest board several times at the slowest speed.
constexpr int TickLimit = 3000;

class ShippedContent : public testing::Test {
protected:
    void SetUp() override {
        fillDataPaths();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        registry = std::make_unique<AssetRegistry>();
        assetRegistry = registry.get();
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(out + err, "") << "loading the lists printed something";
    }

    void TearDown() override {
        assetRegistry = nullptr;
        registry.reset();
        releaseDataPaths();
    }

    std::unique_ptr<AssetRegistry> registry;
};

TEST_F(ShippedContent, RegistryHoldsEveryListedTextureAndMesh) {
    EXPECT_EQ(registry->textures.size(), readTexturesList("data/textures.txt").size());
    // The lists' records plus the built-in "empty".
    EXPECT_EQ(registry->meshes.size(), readWordList("data/meshes.txt", 3).size() + 1);
    for (const auto& [name, texture] : registry->textures) {
        EXPECT_GT(texture->width * texture->height, 0u) << name;
    }
}

TEST_F(ShippedContent, EveryStageIsWonByItsPlanWithoutAMessage) {
    for (const Plan& plan : Plans) {
        SCOPED_TRACE(stagePaths[plan.stage]);
        clearRecordedSounds();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        StepResult result = StepResult::Continue;
        {
            Stage stage(stagePaths[plan.stage], registry.get());
            for (const PlannedArrow& arrow : plan.arrows) {
                ASSERT_GT(stage.arrowsLeft[arrow.direction], 0) << "plan exceeds the allowance";
                layArrow(stage, arrow.i, arrow.j, arrow.direction);
            }
            Vector3* focus = nullptr;
            result = runTicks(stage, TickLimit, focus);
        }
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, "");
        EXPECT_EQ(static_cast<int>(result), static_cast<int>(StepResult::Won))
            << "1 is lost, 0 still running after " << TickLimit << " ticks";
        const std::vector<std::string> tags = soundTags();
        EXPECT_TRUE(std::find(tags.begin(), tags.end(), "cheer") != tags.end());
    }
}

TEST_F(ShippedContent, EveryStageRunsWithoutArrowsWithoutAMessage) {
    for (int index = 0; index < StageCount; ++index) {
        SCOPED_TRACE(stagePaths[index]);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        {
            Stage stage(stagePaths[index], registry.get());
            Vector3* focus = nullptr;
            runTicks(stage, TickLimit, focus);
            stage.restart();
            stage.resetAll();
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

} // namespace
