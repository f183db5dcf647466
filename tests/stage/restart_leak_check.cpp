// Plays a stage through a thousand attempts, restarting or fully resetting
// after each, and fails when the heap has grown. Run under valgrind it also
// shows that nothing is lost and that the camera's focus, read after every
// attempt, points into live memory.

#include "sound/recorded_sounds.h"
#include "stage/stage.h"
#include "tests/stage/stage_fixture.h"

#include <malloc.h>

#include <cstdio>

namespace {

constexpr int Attempts = 1000;

// One attempt: collect both bonuses, then the first bunny goes home and the
// second is caught. Returns the focus's x so the read cannot be dropped.
float playAttempt(Stage& stage, bool withArrows) {
    if (withArrows) {
        layArrow(stage, 3, 1, NORTH);
        layArrow(stage, 0, 0, EAST);
    }
    Vector3* focus = nullptr;
    runTicks(stage, 200, focus);
    clearRecordedSounds();
    return focus != nullptr ? focus->x : 0.0f;
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

} // namespace

int main() {
    StageFixture fixture;
    StageText text;
    text.xSize = 5;
    text.body = agentAt("bunny", "east", 0, 1) + agentAt("bunny", "north", 4, 0) +
                agentAt("enemy", "west", 4, 2) + bonusAt(10, 1, 1) + bonusAt(20, 2, 1) +
                goalAt(3, 1);
    Stage stage(fixture.writeStage("leak.xml", text.xml()).c_str());

    float sum = playAttempt(stage, true);
    stage.restart();
    sum += playAttempt(stage, false);
    stage.resetAll();
    const std::size_t before = heapInUse();
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const bool full = attempt % 2 == 1;
        sum += playAttempt(stage, full);
        if (full) {
            stage.resetAll();
        } else {
            stage.restart();
        }
    }
    const std::size_t after = heapInUse();
    std::printf("%d attempts, focus sum %g, heap in use %zu bytes before, %zu after\n", Attempts,
                sum, before, after);
    if (after > before) {
        std::fputs("the heap grew across restarts\n", stderr);
        return 1;
    }
    return 0;
}
