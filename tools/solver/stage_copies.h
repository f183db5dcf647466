#pragma once

#include "assets/asset_registry.h"
#include "stage/stage.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The stage file at path, built once per thread (at least once) before any
// thread starts, so that each thread plays a copy of its own.
std::vector<std::unique_ptr<Stage>> stageCopies(const std::string& path, AssetRegistry& registry,
                                                int threads);

// Runs work(k) for every k below count, each on a thread of its own (k = 0 on
// the caller's), and returns when all have finished.
void onEachThread(std::size_t count, const std::function<void(std::size_t)>& work);
