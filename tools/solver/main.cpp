// burrowbound-solve: proves, grades, replays and explains stages by running
// the game's own loader and step without a window. The stages name meshes and
// textures that the lists in data/ register, so the content is read from data/
// in the working directory, or in the folder that --data-root names (an
// installed game's launcher names its own); stage files are named from the
// working directory either way. A stage file the game would refuse is reported
// in the game's words and counts as status 2; the tool goes on with the next
// file.
#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "assets/fault.h"
#include "stage/stage.h"
#include "tools/solver/arrow_lines.h"
#include "tools/solver/content_root.h"
#include "tools/solver/random_layouts.h"
#include "tools/solver/run_explanation.h"
#include "tools/solver/stage_solver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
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
                 "           how hard each stage file is to win by chance\n"
                 "       %s --explain FILE\n"
                 "           plays the answer for FILE and tells what happens, tick by tick\n"
                 "       --data-root DIR first, before any of them, reads the game's content\n"
                 "           from DIR/data instead of ./data\n",
                 program, program, program, program);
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

// The plain form's answer, played and told one happening a line.
int explain(AssetRegistry& registry, const char* file) {
    if (!stageBuilds(registry, file)) {
        return Refused;
    }
    const Solution solution = solveStage(file, registry, searchOptions());
    if (!solution.solved) {
        std::printf("%s: no solution\n", file);
        return NotWon;
    }
    Stage stage(file, &registry);
    const RunExplanation run = explainRun(stage, solution.arrows);
    for (const std::string& line : run.lines) {
        std::printf("%s\n", line.c_str());
    }
    return run.outcome.result == StepResult::Won ? Won : NotWon;
}

} // namespace

int main(int argc, char** argv) {
    const char* program = argv[0];
    const char* root = ".";
    if (argc >= 3 && std::strcmp(argv[1], "--data-root") == 0) {
        root = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout, program);
        return 0;
    }
    const bool playing = argc >= 2 && std::strcmp(argv[1], "--play") == 0;
    const bool grading = argc >= 2 && std::strcmp(argv[1], "--grade") == 0;
    const bool explaining = argc >= 2 && std::strcmp(argv[1], "--explain") == 0;
    const int first = playing || grading || explaining ? 2 : 1;
    if (argc <= first || ((playing || explaining) && argc != 3)) {
        printUsage(stderr, program);
        return Refused;
    }
    const std::unique_ptr<AssetRegistry> loaded = loadContent(root);
    if (!loaded) {
        return Refused;
    }
    AssetRegistry& registry = *loaded;
    assetRegistry = &registry;

    const int status = playing      ? play(registry, argv[2])
                       : explaining ? explain(registry, argv[2])
                       : grading    ? grade(registry, argc - first, argv + first)
                                    : solve(registry, argc - first, argv + first);
    std::fflush(stdout);
    assetRegistry = nullptr;
    releaseDataPaths();
    return status;
}
