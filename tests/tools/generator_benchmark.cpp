// Not a test: how long burrowbound-generate takes to make a stage, as the tool
// does it (every core of the machine), for 3, 4, 5 and 6 arrows over fixed
// seeds: per count the median and the slowest time, how many came within the
// time limit, and the mean grade of those that did. Run from the project root,
// after a build:
//   generator_benchmark [SEEDS [SECONDS [ARROWS...]]]
// (10 seeds, 300 s each, and 3 to 6 arrows by default).
// A stage not made within the limit counts at the limit.
#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "tests/support/scratch_directory.h"
#include "tools/generator/generator_options.h"
#include "tools/generator/stage_generator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int limit = argc > 2 ? std::max(1, std::atoi(argv[2])) : 300;
    fillDataPaths();
    AssetRegistry registry;
    assetRegistry = &registry;
    const ScratchDirectory scratch;
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    std::printf("%d threads, seeds 1 to %d, at most %d s a stage\n\n", threads, seeds, limit);
    std::printf("%-6s %5s %9s %9s %14s %16s\n", "arrows", "made", "median s", "slowest s",
                "mean layouts", "mean random wins");
    std::vector<int> counts;
    for (int k = 3; k < argc; ++k) {
        counts.push_back(std::clamp(std::atoi(argv[k]), 1, 8));
    }
    if (counts.empty()) {
        counts = {3, 4, 5, 6};
    }
    for (const int arrows : counts) {
        std::vector<double> seconds;
        int made = 0;
        double layouts = 0.0;
        double randomWins = 0.0;
        for (int seed = 1; seed <= seeds; ++seed) {
            GeneratorSettings settings;
            settings.arrows = arrows;
            defaultBoard(arrows, settings.width, settings.height);
            settings.seed = static_cast<std::uint64_t>(seed);
            settings.name = "Benchmark";
            settings.threads = threads;
            settings.scratchFolder = scratch.path();
            const auto start = std::chrono::steady_clock::now();
            settings.deadline = start + std::chrono::seconds(limit);
            GeneratedStage generated;
            const bool ok = generateStage(settings, registry, generated, [](auto&) {});
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            seconds.push_back(ok ? took.count() : limit);
            if (ok) {
                ++made;
                layouts += static_cast<double>(generated.grade.minimal.layouts);
                randomWins += generated.grade.randomWins;
            }
            std::fprintf(stderr, "%d arrows, seed %d: %s in %.1f s\n", arrows, seed,
                         ok ? "made" : "not made", took.count());
        }
        std::sort(seconds.begin(), seconds.end());
        std::printf("%-6d %2d/%-2d %9.1f %9.1f %14.2f %16.2f\n", arrows, made, seeds,
                    seconds[seconds.size() / 2], seconds.back(), made ? layouts / made : 0.0,
                    made ? randomWins / made : 0.0);
        std::fflush(stdout);
    }
    assetRegistry = nullptr;
    releaseDataPaths();
    return 0;
}
