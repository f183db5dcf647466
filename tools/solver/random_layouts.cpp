#include "tools/solver/random_layouts.h"

#include "tools/solver/stage_copies.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

std::vector<std::vector<SolvedArrow>> randomLayouts(const Stage& stage, int count,
                                                    std::uint64_t seed) {
    const int columns = static_cast<int>(stage.tiles.size());
    const int rows = columns > 0 ? static_cast<int>(stage.tiles[0].size()) : 0;
    const int tiles = columns * rows;
    const StageDescription& d = stage.description;
    const std::int32_t allowances[4] = {d.northArrows, d.southArrows, d.eastArrows, d.westArrows};
    std::vector<Direction> stock;
    for (const Direction direction : {NORTH, SOUTH, EAST, WEST}) {
        const std::uint32_t allowed = static_cast<std::uint32_t>(allowances[direction]);
        for (std::uint32_t k = 0; k < allowed && stock.size() < static_cast<std::size_t>(tiles);
             ++k) {
            stock.push_back(direction);
        }
    }

    // mt19937_64's sequence is fixed by the standard; the distributions are
    // not, so indices are drawn from it directly. The bias of the modulo is
    // below one part in 10^16 for boards of a few hundred tiles.
    std::mt19937_64 random(seed);
    std::vector<int> order(static_cast<std::size_t>(tiles));
    std::vector<std::vector<SolvedArrow>> layouts;
    for (int n = 0; n < count; ++n) {
        std::iota(order.begin(), order.end(), 0);
        std::vector<SolvedArrow> layout;
        // The first stock.size() steps of a Fisher-Yates shuffle.
        for (std::size_t k = 0; k < stock.size(); ++k) {
            const std::size_t pick = k + random() % (order.size() - k);
            std::swap(order[k], order[pick]);
            layout.push_back({order[k] / rows, order[k] % rows, stock[k]});
        }
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

int countWinningLayouts(const std::string& path, AssetRegistry& registry,
                        const std::vector<std::vector<SolvedArrow>>& layouts,
                        const SearchOptions& options) {
    std::vector<std::unique_ptr<Stage>> stages = stageCopies(path, registry, options.threads);
    // Each thread plays every threads-th layout on its own stage and counts
    // its own wins.
    std::vector<int> wins(stages.size(), 0);
    onEachThread(stages.size(), [&](std::size_t k) {
        for (std::size_t n = k; n < layouts.size(); n += stages.size()) {
            if (playArrows(*stages[k], layouts[n], options.tickLimit).result == StepResult::Won) {
                ++wins[k];
            }
        }
    });
    return std::accumulate(wins.begin(), wins.end(), 0);
}
