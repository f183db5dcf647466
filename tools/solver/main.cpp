// burrowbound-solve: proves, grades and replays stages by running the game's
// own loader and step without a window. Run from the project root: the stages
// name meshes and textures that the lists in data/ register. A stage file the
// game would refuse is reported in the game's words and counts as status 2;
// the tool goes on with the next file.
#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "assets/fault.h"
#include "stage/stage.h"
#include "tools/solver/arrow_lines.h"
#include "tools/solver/random_layouts.h"
#include "tools/solver/stage_solver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <thread>

namespace {

constexpr int Won = 0;
constexpr int NotWon = 1;
constexpr int Refused = 2;

void printUsage(std::FILE* to, const char* program) {
    std::fprintf(to,
                 "usage: %s FILE...\n"
                 "           the fewest arrows that win each stage file, and where they go\n"
                 "       %s --play FILE < ARROWS\n"
                 "           plays FILE with the arrows read as \"i j direction\" lines\n"
                 "       %s --grade FILE...\n"
                 "           how hard each stage file is to win by chance\n",
                 program, program, program);
}

// True when the stage file at path loads and builds. Otherwise the fault has
// been reported, in the game's words, and is cleared for the next file.
bool stageBuilds(AssetRegistry& registry, const char* path) {
    clearFault();
    { const Stage stage(path, &registry); }
    const bool built = !faultPending();
    clearFault();
    return built;
}

SearchOptions searchOptions() {
    SearchOptions options;
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return options;
}

int solve(AssetRegistry& registry, int count, char** files) {
    int status = Won;
    for (int k = 0; k < count; ++k) {
        if (!stageBuilds(registry, files[k])) {
            status = Refused;
            continue;
        }
        const Solution solution = solveStage(files[k], registry, searchOptions());
        if (!solution.solved) {
            std::printf("%s: no solution\n", files[k]);
            status = std::max(status, NotWon);
            continue;
        }
        std::printf("%s: solved with %zu arrows in %d ticks\n", files[k], solution.arrows.size(),
                    solution.ticks);
        for (const SolvedArrow& arrow : solution.arrows) {
            std::printf("%d %d %s\n", arrow.i, arrow.j, directionName(arrow.direction));
        }
        std::fflush(stdout);
    }
    return status;
}

int grade(AssetRegistry& registry, int count, char** files) {
    int status = Won;
    for (int k = 0; k < count; ++k) {
        if (!stageBuilds(registry, files[k])) {
            status = Refused;
            continue;
        }
        const MinimalLayouts minimal = countMinimalLayouts(files[k], registry, searchOptions());
        if (!minimal.solved) {
            std::printf("%s: no solution\n", files[k]);
            status = std::max(status, NotWon);
            continue;
        }
        const Stage stage(files[k], &registry);
        const int wins = countWinningLayouts(
            files[k], registry, randomLayouts(stage, GradeLayouts, GradeSeed), searchOptions());
        std::printf("%s: minimum %zu arrows, %llu minimal layouts, %d of %d random layouts win, "
                    "%llu search nodes\n",
                    files[k], minimal.minimum, static_cast<unsigned long long>(minimal.layouts),
                    wins, GradeLayouts, static_cast<unsigned long long>(minimal.searchNodes));
        std::fflush(stdout);
    }
    return status;
}

int play(AssetRegistry& registry, const char* file) {
    if (!stageBuilds(registry, file)) {
        return Refused;
    }
    Stage stage(file, &registry);
    const ArrowLines lines = readArrowLines(std::cin, stage);
    if (!lines.fault.empty()) {
        std::fprintf(stderr, "%s: %s\n", file, lines.fault.c_str());
        return Refused;
    }
    const RunOutcome outcome = playArrows(stage, lines.arrows);
    const char* ending = outcome.result == StepResult::Won    ? "won"
                         : outcome.result == StepResult::Lost ? "lost"
                                                              : "no end";
    std::printf("%s: %s in %d ticks\n", file, ending, outcome.ticks);
    return outcome.result == StepResult::Won ? Won : NotWon;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout, argv[0]);
        return 0;
    }
    const bool playing = argc >= 2 && std::strcmp(argv[1], "--play") == 0;
    const bool grading = argc >= 2 && std::strcmp(argv[1], "--grade") == 0;
    const int first = playing || grading ? 2 : 1;
    if (argc <= first || (playing && argc != 3)) {
        printUsage(stderr, argv[0]);
        return Refused;
    }
    fillDataPaths();
    AssetRegistry registry;
    if (faultPending()) {
        // The lists in data/ are broken: no stage can be built.
        return Refused;
    }
    assetRegistry = &registry;

    const int status = playing   ? play(registry, argv[2])
                       : grading ? grade(registry, argc - first, argv + first)
                                 : solve(registry, argc - first, argv + first);
    std::fflush(stdout);
    assetRegistry = nullptr;
    releaseDataPaths();
    return status;
}
