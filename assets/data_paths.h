#pragma once

// Where the game finds its content, relative to the working directory. Filled
// by fillDataPaths at start-up before anything is loaded; null before that.
extern const char* texturesPath;
extern const char* meshesPath;
// Indexed by stage number, 0 to 5.
extern const char** stagePaths;
constexpr int StageCount = 6;
extern const char* shadersPath;
extern const char* soundsPath;

void fillDataPaths();
// Frees the stage path array (the other entries are constants).
void releaseDataPaths();
