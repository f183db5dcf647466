/*
 * Builds one stage per thread from the same file before any work starts, then runs a job on that
 * many threads, the caller's own included, and waits for every one to finish.
 */
#include "tools/solver/stage_copies.h"

#include <algorithm>
#include <thread>

std::vector<std::unique_ptr<Stage>> stageCopies(const std::string& path, AssetRegistry& registry,
                                                int threads) {
    std::vector<std::unique_ptr<Stage>> stages;
    // std::max turns a zero or negative thread count into a single copy.
    for (int k = 0; k < std::max(1, threads); ++k) {
        stages.push_back(std::make_unique<Stage>(path.c_str(), &registry));
    }
    return stages;
}

void onEachThread(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::vector<std::thread> threads;
    for (std::size_t k = 1; k < count; ++k) {
        threads.emplace_back(work, k);
    }
    if (count > 0) {
        work(0);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}
