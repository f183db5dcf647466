// Any bytes given as a stage file, taken the way the game takes one: the
// loader reads the file, the stage world is built from what it read, and the
// stage is played for a while, restarted and cleared. A file the game cannot
// use must end in a reported fault, which is taken here and cleared before the
// next input; a stage that builds must have a tile for every column and row
// and every object standing on one of them. Whatever the loader accepts, the
// stage writer must write, and the loader must read the written file back to
// the same description, field for field.
#include "assets/asset_registry.h"
#include "assets/fault.h"
#include "stage/stage.h"
#include "stage/stage_loader.h"
#include "stage/stage_writer.h"
#include "tests/fuzz/fuzz_content.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::unique_ptr<FuzzContent> content;
std::unique_ptr<AssetRegistry> registry;

// Ticks per attempt: enough for an actor at the shipped speeds to cross a few
// tiles and meet what stands there.
constexpr int Ticks = 40;

// True when position lies over the board: within half a tile (and a wall's
// half-tile step) of the outermost tile centres.
bool overBoard(const Stage& stage, const Vector3& position) {
    const float halfWidth = static_cast<float>(stage.description.xSize) / 2.0f;
    const float halfDepth = static_cast<float>(stage.description.ySize) / 2.0f;
    return std::fabs(position.x) <= halfWidth && std::fabs(position.z) <= halfDepth;
}

void checkBuilt(const Stage& stage) {
    if (stage.tiles.size() != stage.description.xSize)
        std::abort();
    for (const std::vector<Tile>& column : stage.tiles) {
        if (column.size() != stage.description.ySize)
            std::abort();
    }
    for (const auto& goal : stage.goals) {
        if (!overBoard(stage, goal->position))
            std::abort();
    }
    for (const GameObject* wall : stage.walls) {
        if (!overBoard(stage, wall->position))
            std::abort();
    }
}

// Ends the run on a stage the writer got wrong, saying how, with the text
// it wrote; stderr is buffered, so it is flushed first.
[[noreturn]] void writtenWrong(const std::string& how, const std::string& text) {
    std::fprintf(stderr, "%s\n%s", how.c_str(), text.c_str());
    std::fflush(stderr);
    std::abort();
}

// Writes what the loader read and reads it back from the memory file, which
// the input no longer needs: it must be accepted, without a difference.
void checkReadsBack(const StageDescription& read) {
    std::string error;
    if (!StageWriter::writable(read, error)) {
        writtenWrong("accepted but not writable: " + error, "");
    }
    const std::string text = StageWriter::write(read);
    const std::string path =
        content->input(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const StageDescription again = StageLoader::load(path.c_str());
    if (faultPending()) {
        writtenWrong("the written stage is refused:", text);
    }
    const std::string difference = stageDifference(read, again);
    if (!difference.empty()) {
        writtenWrong("the written stage reads back otherwise: " + difference, text);
    }
}

void play(Stage& stage) {
    Vector3* focus = nullptr;
    for (int tick = 0; tick < Ticks; ++tick) {
        if (stage.runningTick(focus) != StepResult::Continue) {
            // The camera flies to what focus points at, so it must still be
            // alive: ASan reports a read of a released object.
            if (focus != nullptr) {
                volatile float x = focus->x;
                (void)x;
            }
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing a stage file names may wait on the terminal.
    if (!std::freopen("/dev/null", "r", stdin))
        std::abort();
    // The loader writes its messages one line at a time; unbuffered, that is a
    // system call per line. libFuzzer reports through a stream of its own.
    std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
    content = std::make_unique<FuzzContent>();
    registry = std::make_unique<AssetRegistry>();
    assetRegistry = registry.get();
    if (faultPending())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = content->input(data, size);
    {
        Stage stage(path.c_str(), registry.get());
        if (!faultPending()) {
            checkBuilt(stage);
            play(stage);
            stage.restart();
            play(stage);
            stage.resetAll();
            checkBuilt(stage);
        }
    }
    clearFault();
    // Read apart from the stage, so that a file the loader accepts and the
    // stage refuses (an object off the board) is written too.
    const StageDescription read = StageLoader::load(path.c_str());
    if (!faultPending()) {
        checkReadsBack(read);
    }
    clearFault();
    return 0;
}
