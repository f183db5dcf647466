/*
 * Builds the asset registry from root/data by switching the working directory to root, filling the
 * data paths and building the registry there. It then switches back through a descriptor opened
 * beforehand, so paths given on the command line still resolve from the caller's directory.
 */
#include "tools/solver/content_root.h"

#include "assets/data_paths.h"
#include "assets/fault.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

std::unique_ptr<AssetRegistry> loadContent(const char* root) {
    const int here = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (here < 0 || chdir(root) != 0) {
        std::fprintf(stderr, "cannot read the game's content from %s/data: %s\n", root,
                     std::strerror(errno));
        if (here >= 0) {
            close(here);
        }
        return nullptr;
    }
    fillDataPaths();
    auto registry = std::make_unique<AssetRegistry>();
    const bool returned = fchdir(here) == 0;
    // The error number is saved before close, which may overwrite errno.
    const int error = errno;
    close(here);
    if (!returned) {
        std::fprintf(stderr, "cannot return to the working directory: %s\n", std::strerror(error));
        return nullptr;
    }
    if (faultPending()) {
        // The lists in data/ are broken: no stage can be built.
        return nullptr;
    }
    return registry;
}
