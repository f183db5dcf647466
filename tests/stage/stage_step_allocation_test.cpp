// The simulation runs millions of ticks for a solver, so a tick must not touch
// the heap: this binary counts every allocation made while ticks run.

#include "sound/recorded_sounds.h"
#include "sound/sound.h"
#include "stage/stage.h"
#include "tests/stage/stage_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

} // namespace

// The replacement operators below pair malloc with free; GCC cannot see that
// they replace the library's pair and warns about every delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

TEST(StageTick, RunsWithoutAllocating) {
    StageFixture fixture;
    StageText text;
    text.xSize = 5;
    // The east bunny collects both bonuses on its way home; the other turns
    // west at the arrow and gets home first; the enemy bounces along the
    // fences of the north-west corner.
    text.body = agentAt("bunny", "east", 0, 1) + agentAt("bunny", "north", 4, 0) +
                agentAt("enemy", "west", 0, 2) + bonusAt(10, 1, 1) + bonusAt(20, 2, 1) +
                goalAt(3, 1) + wallAt("north", 4, 1);
    Stage stage(fixture.writeStage("quiet.xml", text.xml()).c_str());
    layArrow(stage, 4, 1, WEST);
    // The recording back-end keeps its requests in a vector; room for them is
    // made beforehand, as a real back-end plays without keeping anything.
    for (int k = 0; k < 16; ++k) {
        playSound("warm-up", false, Vector3());
    }
    clearRecordedSounds();

    Vector3* focus = nullptr;
    StepResult result = StepResult::Continue;
    counting = true;
    for (int tick = 0; tick < 400 && result == StepResult::Continue; ++tick) {
        result = stage.runningTick(focus);
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(result, StepResult::Won);
    EXPECT_EQ(soundTags(), (std::vector<std::string>{"alright", "cheer", "alright", "cheer"}));
    EXPECT_EQ(stage.enemies[0]->direction, EAST);
}

} // namespace
