/*
 * Points the content-path globals at fixed files under data/ and owns the one heap array among
 * them, the stage paths.
 */
#include "assets/data_paths.h"

const char* texturesPath = nullptr;
const char* meshesPath = nullptr;
const char** stagePaths = nullptr;
const char* shadersPath = nullptr;
const char* soundsPath = nullptr;

void fillDataPaths() {
    texturesPath = "data/textures.txt";
    meshesPath = "data/meshes.txt";
    // Lets fillDataPaths run again without leaking the earlier array; the first time, delete[] of
    // null does nothing.
    delete[] stagePaths;
    stagePaths = new const char* [StageCount] {
        "data/stages/stage01.xml", "data/stages/stage02.xml", "data/stages/stage03.xml",
            "data/stages/stage04.xml", "data/stages/stage05.xml", "data/stages/stage06.xml",
    };
    shadersPath = "data/shaders.txt";
    soundsPath = "data/sounds.txt";
}

void releaseDataPaths() {
    delete[] stagePaths;
    stagePaths = nullptr;
}
