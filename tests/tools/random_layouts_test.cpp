// The random layouts --grade plays: the whole allowance on distinct tiles, the
// same for the same seed, and counted alike on any number of threads.
#include "tests/stage/stage_fixture.h"
#include "tools/solver/random_layouts.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

TEST(RandomLayouts, LayTheWholeAllowanceOnDistinctTilesTheSameForTheSameSeed) {
    StageFixture fixture;
    StageText text;
    text.xSize = 4;
    // Only the width is set; the bounds checked below show the fixture's board is 3 tiles deep, so
    // the board has 4 x 3 = 12 tiles.
    const Stage stage(fixture.writeStage("random.xml", text.xml()).c_str(), &fixture.registry());

    // Seed 7 gives 200 layouts; the same call with the same seed further down must give them back
    // arrow for arrow.
    const auto layouts = randomLayouts(stage, 200, 7);
    ASSERT_EQ(layouts.size(), 200u);
    std::set<std::pair<int, int>> everyTileUsed;
    for (const std::vector<SolvedArrow>& layout : layouts) {
        // The fixture allows 3 north, 2 south, 1 east and no west arrow.
        int count[4] = {0, 0, 0, 0};
        std::set<std::pair<int, int>> tiles;
        for (const SolvedArrow& arrow : layout) {
            ++count[arrow.direction];
            EXPECT_TRUE(arrow.i >= 0 && arrow.i < 4 && arrow.j >= 0 && arrow.j < 3);
            tiles.insert({arrow.i, arrow.j});
            everyTileUsed.insert({arrow.i, arrow.j});
        }
        // The allowance is 3 + 2 + 1 = 6 arrows, and they land on six distinct tiles, so no two
        // arrows of a layout share a tile.
        EXPECT_EQ(tiles.size(), 6u);
        EXPECT_EQ(count[NORTH], 3);
        EXPECT_EQ(count[SOUTH], 2);
        EXPECT_EQ(count[EAST], 1);
        EXPECT_EQ(count[WEST], 0);
    }
    // Across all 200 layouts, each of the 12 tiles comes up at least once, so no tile is left out
    // of the draw.
    EXPECT_EQ(everyTileUsed.size(), 12u);

    const auto again = randomLayouts(stage, 200, 7);
    const auto other = randomLayouts(stage, 200, 8);
    bool allSame = true;
    bool otherDiffers = false;
    for (std::size_t n = 0; n < layouts.size(); ++n) {
        for (std::size_t k = 0; k < layouts[n].size(); ++k) {
            allSame = allSame && layouts[n][k].i == again[n][k].i &&
                      layouts[n][k].j == again[n][k].j &&
                      layouts[n][k].direction == again[n][k].direction;
            // For seed 8, some arrow only has to sit on a different tile; directions are not
            // compared for it.
            otherDiffers = otherDiffers || layouts[n][k].i != other[n][k].i ||
                           layouts[n][k].j != other[n][k].j;
        }
    }
    EXPECT_TRUE(allSame);
    EXPECT_TRUE(otherDiffers);
}

TEST(RandomLayouts, AreCountedAsPlayingEachInTurnCountsThem) {
    StageFixture fixture;
    StageText text;
    text.body = agentAt("bunny", "east", 0, 0) + agentAt("enemy", "west", 2, 2) + goalAt(1, 1);
    const std::string path = fixture.writeStage("count.xml", text.xml());
    Stage stage(path.c_str(), &fixture.registry());
    const auto layouts = randomLayouts(stage, 300, 1);

    int wins = 0;
    for (const std::vector<SolvedArrow>& layout : layouts) {
        wins += playArrows(stage, layout).result == StepResult::Won ? 1 : 0;
    }
    // The wins fall strictly between none and all 300, so the layouts split between winning and
    // losing, and a miscount on either side could show.
    ASSERT_GT(wins, 0);
    ASSERT_LT(wins, 300);
    // One thread and two threads must both give the count found by playing each layout in turn.
    for (const int threads : {1, 2}) {
        SearchOptions options;
        options.threads = threads;
        EXPECT_EQ(countWinningLayouts(path, fixture.registry(), layouts, options), wins)
            << threads << " threads";
    }
}

} // namespace
