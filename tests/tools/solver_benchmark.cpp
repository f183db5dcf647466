// Not a test: how long the solver takes to prove each shipped stage, as
// burrowbound-solve does it (every core of the machine), the median of a few
// runs a stage, and the total. Run from the project root, after a build.
#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "tools/solver/stage_solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int Runs = 5;

} // namespace

int main() {
    fillDataPaths();
    AssetRegistry registry;
    assetRegistry = &registry;
    SearchOptions options;
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    std::printf("%d threads, median of %d runs\n\n", options.threads, Runs);
    std::printf("%-26s %7s %6s %9s\n", "stage", "arrows", "ticks", "seconds");
    double total = 0.0;
    for (int index = 0; index < StageCount; ++index) {
        std::vector<double> seconds;
        Solution solution;
        for (int run = 0; run < Runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            solution = solveStage(stagePaths[index], registry, options);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            seconds.push_back(took.count());
        }
        std::sort(seconds.begin(), seconds.end());
        const double median = seconds[Runs / 2];
        total += median;
        std::printf("%-26s %7zu %6d %9.3f\n", stagePaths[index], solution.arrows.size(),
                    solution.ticks, median);
    }
    std::printf("%-26s %7s %6s %9.3f\n", "all six", "", "", total);
    assetRegistry = nullptr;
    releaseDataPaths();
    return 0;
}
