// Simulation ticks per second on the largest shipped stage, measured the way
// a solver runs a stage: no window, the recording sound back-end, the tick's
// three calls. The goals are taken away, so the bunny never gets home and the
// attempt goes on for as long as no enemy catches it; a caught bunny starts
// another attempt outside the timing.

#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "sound/recorded_sounds.h"
#include "stage/stage.h"
#include "stage/stage_loader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// The stage file with the most tiles.
const char* largestStage() {
    const char* largest = stagePaths[0];
    std::uint64_t mostTiles = 0;
    for (int k = 0; k < StageCount; ++k) {
        const StageDescription d = StageLoader::load(stagePaths[k]);
        const std::uint64_t tiles = std::uint64_t{d.xSize} * d.ySize;
        if (tiles > mostTiles) {
            mostTiles = tiles;
            largest = stagePaths[k];
        }
    }
    return largest;
}

void simulationTick(benchmark::State& state) {
    std::filesystem::current_path(BURROWBOUND_SOURCE_DIR);
    fillDataPaths();
    AssetRegistry registry;
    const char* path = largestStage();
    Stage stage(path, &registry);
    stage.goals.clear();

    Vector3* focus = nullptr;
    std::int64_t attempts = 1;
    for (auto _ : state) {
        if (stage.runningTick(focus) != StepResult::Continue) {
            state.PauseTiming();
            stage.restart();
            clearRecordedSounds();
            ++attempts;
            state.ResumeTiming();
        }
    }
    state.SetLabel(path);
    state.counters["ticks"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["attempts"] = static_cast<double>(attempts);
    releaseDataPaths();
}

BENCHMARK(simulationTick);

} // namespace

BENCHMARK_MAIN();
