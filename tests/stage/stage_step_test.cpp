#include "render/matrix.h"
#include "sound/recorded_sounds.h"
#include "stage/stage.h"
#include "tests/stage/stage_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tags = std::vector<std::string>;

// Scenarios run on a 3 x 3 board unless they say otherwise: tile (i, j) has its centre at
// (i - 1, 0, 1 - j). Bunnies and enemies are half a unit long and move 1/16
// unit per tick unless a test says otherwise; goals are one unit long.
class StageStep : public testing::Test {
protected:
    void build(const std::string& body) {
        text.body = body;
        stage = std::make_unique<Stage>(fixture.writeStage("step.xml", text.xml()).c_str());
        clearRecordedSounds();
    }

    StageFixture fixture;
    StageText text;
    std::unique_ptr<Stage> stage;
    Vector3* focus = nullptr;
};

TEST_F(StageStep, TurnsAtAnArrowOnlyWithinTheWindow) {
    build(agentAt("bunny", "north", 1, 1));
    layArrow(*stage, 1, 2, EAST);
    CelShadedObject& bunny = *stage->bunnies[0];

    // After 14 ticks the bunny is 0.125 short of the arrow's centre.
    EXPECT_EQ(runTicks(*stage, 14, focus), StepResult::Continue);
    EXPECT_EQ(bunny.direction, NORTH);
    // After 15 it is 0.0625 short: it turns where it is.
    EXPECT_EQ(runTicks(*stage, 1, focus), StepResult::Continue);
    EXPECT_EQ(bunny.direction, EAST);
    EXPECT_EQ(bunny.position.x, 0.0f);
    EXPECT_EQ(bunny.position.z, -0.9375f);
    runTicks(*stage, 2, focus);
    EXPECT_EQ(bunny.direction, EAST);
    EXPECT_EQ(bunny.position.x, 0.125f);
    EXPECT_EQ(bunny.position.z, -0.9375f);
    EXPECT_EQ(soundTags(), Tags{});
}

TEST_F(StageStep, ArrowWindowIsInclusiveOnBothAxes) {
    struct Case {
        float offsetX;
        Direction after;
    };
    // The window is 0.1 on x as on z: passing 0.15 off never turns.
    const Case cases[] = {{0.05f, EAST}, {-0.0625f, EAST}, {0.15f, NORTH}, {-0.125f, NORTH}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetX);
        build(agentAt("bunny", "north", 1, 1));
        layArrow(*stage, 1, 2, EAST, 99, Vector3(c.offsetX, 0.0f, 0.0f));
        runTicks(*stage, 18, focus);
        EXPECT_EQ(stage->bunnies[0]->direction, c.after);
    }
}

TEST_F(StageStep, ArrowWithoutDirectionTurnsNothing) {
    build(agentAt("bunny", "north", 1, 1));
    layArrow(*stage, 1, 2, EAST).arrowDirection = NONE;
    runTicks(*stage, 18, focus);
    EXPECT_EQ(stage->bunnies[0]->direction, NORTH);
}

TEST_F(StageStep, CollectsEveryBonusTouchedInOneTick) {
    text.bonusScale = 0.5;
    build(agentAt("bunny", "north", 1, 0) + bonusAt(5, 1, 2) + bonusAt(7, 1, 2) +
          bonusAt(100, 0, 2));
    // The bonuses spin 10 degrees a tick, and a box turned by t is measured
    // from its two turned corners: the 0.5 cube at z = -1 reaches out to
    // z = -1 + 0.25 |cos t - sin t| towards the bunny. The bunny's front, at
    // z = 0.75 - n / 16 after tick n, first meets it on tick 26 (t = 260
    // degrees, out to -0.797); on tick 25 it reached only -0.851.
    EXPECT_EQ(runTicks(*stage, 25, focus), StepResult::Continue);
    EXPECT_EQ(stage->score, 0);
    EXPECT_EQ(stage->bonuses.size(), 3u);
    EXPECT_EQ(runTicks(*stage, 1, focus), StepResult::Continue);
    EXPECT_EQ(stage->score, 12);
    EXPECT_EQ(soundTags(), (Tags{"alright", "alright"}));
    ASSERT_EQ(stage->bonuses.size(), 1u);
    EXPECT_EQ(stage->bonuses[0]->value, 100);
}

TEST_F(StageStep, EdgeBoxBounceSnapsOntoTheTileCentre) {
    text.bunnySpeed = 0.05;
    text.bunnyScale = 0.35;
    build(agentAt("bunny", "west", 0, 1));
    CelShadedObject& bunny = *stage->bunnies[0];
    // The west edge box spans x from -1.55 to -1.45; the bunny, 0.175 wide
    // each side of its centre, first touches it 0.3 west of its tile's centre.
    runTicks(*stage, 5, focus);
    EXPECT_EQ(bunny.direction, WEST);
    runTicks(*stage, 1, focus);
    EXPECT_EQ(bunny.direction, NORTH);
    EXPECT_EQ(bunny.position.x, -1.0f);
    EXPECT_EQ(bunny.position.z, 0.0f);
    EXPECT_EQ(bunny.velocity.z, -0.05f);
}

TEST_F(StageStep, CornerTurnsClockwiseAtEachEdge) {
    build(agentAt("bunny", "north", 2, 2));
    CelShadedObject& bunny = *stage->bunnies[0];
    runTicks(*stage, 4, focus);
    EXPECT_EQ(bunny.direction, EAST);
    EXPECT_EQ(bunny.position.x, 1.0f);
    EXPECT_EQ(bunny.position.z, -1.0f);
    runTicks(*stage, 4, focus);
    EXPECT_EQ(bunny.direction, SOUTH);
    EXPECT_EQ(bunny.position.x, 1.0f);
    EXPECT_EQ(bunny.position.z, -1.0f);
    runTicks(*stage, 8, focus);
    EXPECT_EQ(bunny.direction, SOUTH);
    EXPECT_EQ(bunny.position.z, -0.5f);
}

TEST_F(StageStep, DeadEndTurnsUntilItFacesTheWayOut) {
    build(agentAt("bunny", "north", 1, 1) + wallAt("west", 1, 1) + wallAt("north", 1, 1) +
          wallAt("east", 1, 1));
    CelShadedObject& bunny = *stage->bunnies[0];
    runTicks(*stage, 4, focus);
    EXPECT_EQ(bunny.direction, EAST);
    runTicks(*stage, 4, focus);
    EXPECT_EQ(bunny.direction, SOUTH);
    EXPECT_EQ(bunny.position.x, 0.0f);
    EXPECT_EQ(bunny.position.z, 0.0f);
    runTicks(*stage, 12, focus);
    EXPECT_EQ(bunny.direction, SOUTH);
    EXPECT_EQ(bunny.position.z, 0.75f);
}

TEST_F(StageStep, BunniesStopAtEdgeBoxesAndEnemiesAtFences) {
    build(agentAt("bunny", "west", 0, 0) + agentAt("enemy", "west", 0, 2));
    // Without the fences the enemy walks off the board while the bunny still
    // turns at the edge.
    stage->scenery.clear();
    runTicks(*stage, 12, focus);
    EXPECT_EQ(stage->bunnies[0]->direction, NORTH);
    EXPECT_EQ(stage->enemies[0]->direction, WEST);
    EXPECT_LT(stage->enemies[0]->position.x, -1.6f);

    // Without the edge boxes the bunny walks through the fences while the
    // enemy turns at them.
    build(agentAt("bunny", "west", 0, 0) + agentAt("enemy", "west", 0, 2));
    stage->boundaries.clear();
    runTicks(*stage, 6, focus);
    EXPECT_EQ(stage->enemies[0]->direction, NORTH);
    runTicks(*stage, 6, focus);
    EXPECT_EQ(stage->bunnies[0]->direction, WEST);
    EXPECT_LT(stage->bunnies[0]->position.x, -1.6f);
}

TEST_F(StageStep, EnemyAtAGoalLosesWithoutABunny) {
    build(agentAt("enemy", "east", 0, 1) + bonusAt(9, 1, 1) + goalAt(2, 1));
    // The enemy passes over the bonus without collecting it.
    EXPECT_EQ(runTicks(*stage, 100, focus), StepResult::Lost);
    EXPECT_EQ(focus, &stage->enemies[0]->position);
    EXPECT_EQ(soundTags(), Tags{"gameover"});
    EXPECT_EQ(stage->bonuses.size(), 1u);
    EXPECT_EQ(stage->score, 0);
    // One unit goal, half-unit enemy: they touch 0.75 apart.
    EXPECT_EQ(focus->x, 0.25f);
}

TEST_F(StageStep, EnemyCatchingTheBunnyLosesAndShowsTheHighMesh) {
    build(agentAt("bunny", "east", 0, 1) + agentAt("enemy", "west", 2, 1) + bonusAt(3, 1, 2));
    // A point earned earlier in the run stays on the score.
    stage->score = 3;
    EXPECT_EQ(runTicks(*stage, 100, focus), StepResult::Lost);
    EXPECT_EQ(focus, &stage->enemies[0]->position);
    EXPECT_EQ(soundTags(), Tags{"death1"});
    EXPECT_EQ(stage->score, 3);
    CelShadedObject& bunny = *stage->bunnies[0];
    EXPECT_EQ(bunny.mesh, fixture.registry().findMesh("big_cube"));
    // Still half a unit long: 2 units at a quarter scale.
    EXPECT_FLOAT_EQ(bunny.scale.x, 0.25f);

    stage->restart();
    EXPECT_EQ(stage->bunnies[0]->mesh, fixture.registry().findMesh("cube"));
    EXPECT_EQ(stage->score, 0);
}

TEST_F(StageStep, LastBunnyHomeWinsEvenWhenAnEnemyTouchesIt) {
    build(agentAt("bunny", "east", 1, 1) + agentAt("enemy", "east", 1, 1) + goalAt(1, 1));
    EXPECT_EQ(runTicks(*stage, 1, focus), StepResult::Won);
    EXPECT_EQ(soundTags(), Tags{"cheer"});
    EXPECT_EQ(stage->score, 500);
    EXPECT_TRUE(stage->bunnies.empty());
    // The bunny left its list but lives on for the camera.
    EXPECT_FLOAT_EQ(focus->x, 0.0625f);
}

TEST_F(StageStep, EveryBunnyButTheLastLeavesWithoutPoints) {
    // Five columns: the goal stands at the origin on tile (2, 1). Two bunnies
    // start a unit from it, the third two units.
    text.xSize = 5;
    build(agentAt("bunny", "east", 1, 1) + agentAt("bunny", "north", 2, 0) +
          agentAt("bunny", "west", 4, 1) + goalAt(2, 1));
    const Vector3* last = &stage->bunnies[2]->position;

    // The first two arrive in the same tick: the second still has its turn
    // after the first leaves the list.
    EXPECT_EQ(runTicks(*stage, 4, focus), StepResult::Continue);
    EXPECT_EQ(soundTags(), (Tags{"cheer", "cheer"}));
    EXPECT_EQ(stage->score, 0);
    ASSERT_EQ(stage->bunnies.size(), 1u);
    EXPECT_EQ(&stage->bunnies[0]->position, last);

    EXPECT_EQ(runTicks(*stage, 15, focus), StepResult::Continue);
    EXPECT_EQ(runTicks(*stage, 1, focus), StepResult::Won);
    EXPECT_EQ(focus, last);
    EXPECT_EQ(stage->score, 500);
    EXPECT_EQ(soundTags(), (Tags{"cheer", "cheer", "cheer"}));
}

TEST_F(StageStep, WhileEditingOnlyBonusesSpin) {
    text.bonusRotate = 30.0;
    build(agentAt("bunny", "north", 1, 0) + bonusAt(1, 2, 2));
    const Vector3 start = stage->bunnies[0]->position;
    for (int tick = 0; tick < 3; ++tick) {
        stage->spinBonuses();
    }
    float quarter[16];
    rotationMatrix(90.0f, 0.0f, 1.0f, 0.0f, quarter);
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(stage->bonuses[0]->orientation[k], quarter[k], 1e-6) << k;
    }
    EXPECT_EQ(stage->bunnies[0]->position.z, start.z);
    EXPECT_EQ(stage->bonuses[0]->position.x, 1.0f);
}

TEST_F(StageStep, ActorWithoutDirectionStandsStill) {
    build("<agent type='bunny' mesh='cube' highmesh='big_cube'><position x='1' y='1'/></agent>");
    EXPECT_EQ(runTicks(*stage, 50, focus), StepResult::Continue);
    EXPECT_EQ(stage->bunnies[0]->position.x, 0.0f);
    EXPECT_EQ(stage->bunnies[0]->position.z, 0.0f);
}

} // namespace
