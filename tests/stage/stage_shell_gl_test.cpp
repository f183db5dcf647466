// The shell's side of a stage, in the real window with the shipped content:
// a stage start builds the first stage for editing, the tick spins, moves and
// steps it, and leaving the stage deletes it.
#include "assets/data_paths.h"
#include "shell/application.h"
#include "shell/game_state.h"
#include "stage/stage.h"
#include "stage/stage_loader.h"

#include "tests/support/game_window.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

namespace {

class StageInShell : public testing::Test {
protected:
    void SetUp() override {
        openGameWindow();
        startStage();
        ASSERT_NE(currentStage, nullptr);
        ASSERT_FALSE(currentStage->bunnies.empty());
    }

    static GameState& state() { return *GameState::instance(); }
};

TEST_F(StageInShell, StartStageBuildsTheSelectedStageForEditing) {
    const StageDescription file = StageLoader::load(stagePaths[0]);
    EXPECT_EQ(currentStage->description.name, file.name);
    EXPECT_EQ(currentStage->tiles.size(), file.xSize);
    EXPECT_EQ(currentStage->tiles[0].size(), file.ySize);
    EXPECT_EQ(currentStage->arrowsLeft[NORTH], file.northArrows);
    EXPECT_EQ(state().screen, Screen::InGame);
    EXPECT_EQ(state().playMode, PlayMode::Editing);
}

TEST_F(StageInShell, WhileEditingTheTickOnlySpinsBonuses) {
    ASSERT_FALSE(currentStage->bonuses.empty());
    const Stage::BonusObject& bonus = *currentStage->bonuses[0];
    const float before = bonus.orientation[0];
    const Vector3 bunny = currentStage->bunnies[0]->position;
    timerTick(0);
    EXPECT_NE(bonus.orientation[0], before);
    EXPECT_EQ(currentStage->bunnies[0]->position.x, bunny.x);
    EXPECT_EQ(currentStage->bunnies[0]->position.z, bunny.z);
}

TEST_F(StageInShell, RunningTicksMoveTheActors) {
    state().playMode = PlayMode::Running;
    const CelShadedObject& bunny = *currentStage->bunnies[0];
    const Vector3 start = bunny.position;
    timerTick(0);
    timerTick(0);
    EXPECT_FLOAT_EQ(bunny.position.x, start.x + 2 * bunny.velocity.x);
    EXPECT_FLOAT_EQ(bunny.position.z, start.z + 2 * bunny.velocity.z);
    EXPECT_EQ(state().playMode, PlayMode::Running);
}

TEST_F(StageInShell, AnEndedAttemptSwitchesToGameOver) {
    ASSERT_EQ(currentStage->bunnies.size(), 1u);
    ASSERT_FALSE(currentStage->goals.empty());
    // The only bunny stands on a goal: the next running tick wins.
    currentStage->bunnies[0]->position = currentStage->goals[0]->position;
    state().playMode = PlayMode::Running;
    timerTick(0);
    EXPECT_EQ(state().playMode, PlayMode::GameOver);
    EXPECT_TRUE(state().won);
    EXPECT_GE(currentStage->score, 500);
    // Nothing moves once the attempt is over.
    timerTick(0);
    EXPECT_EQ(state().playMode, PlayMode::GameOver);
}

TEST_F(StageInShell, UnloadStageDeletesTheStage) {
    unloadStage();
    EXPECT_EQ(currentStage, nullptr);
    startStage();
    ASSERT_NE(currentStage, nullptr);
    EXPECT_EQ(currentStage->score, 0);
}

} // namespace
