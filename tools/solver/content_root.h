#pragma once

#include "assets/asset_registry.h"

#include <memory>

// The registry of the lists in root/data, for a command-line tool that takes
// stage files by any path. The lists name their files from the folder that
// holds data/, so the registry is built there; the working directory is then
// given back, since the files on the command line are named from it. The data
// paths stay filled for the stages built later. Null after one line on
// standard error when a directory cannot be entered, or when the lists are
// broken (their fault is reported in the game's words).
std::unique_ptr<AssetRegistry> loadContent(const char* root);
