// burrowbound-solve FILE...: for each stage file, the fewest arrows within the
// stage's allowances that win it, found by running the game's own stage. Run
// from the project root: the stages name meshes and textures that the lists
// in data/ register. Exits with 1 when any file has no solution.
#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "stage/stage.h"
#include "tools/solver/stage_solver.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    fillDataPaths();
    AssetRegistry registry;
    assetRegistry = &registry;

    int status = 0;
    for (int k = 1; k < argc; ++k) {
        Stage stage(argv[k], &registry);
        const Solution solution = solveStage(stage);
        if (!solution.solved) {
            std::printf("%s: no solution\n", argv[k]);
            status = 1;
            continue;
        }
        std::printf("%s: solved with %zu arrows in %d ticks\n", argv[k], solution.arrows.size(),
                    solution.ticks);
        for (const SolvedArrow& arrow : solution.arrows) {
            std::printf("%d %d %s\n", arrow.i, arrow.j, directionName(arrow.direction));
        }
        std::fflush(stdout);
    }
    assetRegistry = nullptr;
    releaseDataPaths();
    return status;
}
