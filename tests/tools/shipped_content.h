#pragma once

#include "assets/asset_registry.h"
#include "assets/data_paths.h"

#include <gtest/gtest.h>

#include <memory>

// The game's own content, read from data/ in the working directory (the
// project root, where the tests run), with its registry made the current one
// for the life of the test.
class ShippedContent : public testing::Test {
protected:
    void SetUp() override {
        fillDataPaths();
        registry = std::make_unique<AssetRegistry>();
        assetRegistry = registry.get();
    }
    void TearDown() override {
        assetRegistry = nullptr;
        registry.reset();
        releaseDataPaths();
    }
    std::unique_ptr<AssetRegistry> registry;
};
