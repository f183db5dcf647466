#pragma once

#include "assets/asset_registry.h"
#include "stage/stage.h"
#include "tests/support/scratch_directory.h"

#include <memory>
#include <string>

// A small content set in a temporary directory, made the working directory
// for the life of the fixture, with its registry built headless:
//   textures "grass_a" (11), "grass_b" (12), "leaves" (13), "bark" (14);
//   meshes "cube" (1 x 1 x 1), "big_cube" (2 x 2 x 2), "slab" (0.2 x 1 x 2, long along z),
//   "fence" (0.1 x 0.5 x 1, long along z) and the built-in "empty".
class StageFixture {
public:
    StageFixture();
    ~StageFixture();
    StageFixture(const StageFixture&) = delete;
    StageFixture& operator=(const StageFixture&) = delete;

    // Writes a stage file under the fixture's directory and gives its path.
    std::string writeStage(const std::string& name, const std::string& xml) const;

    AssetRegistry& registry() { return *assets; }

private:
    ScratchDirectory dir;
    std::string previousDirectory;
    std::unique_ptr<AssetRegistry> assets;
};

// The parts of a stage file the stage tests vary; the rest is fixed.
struct StageText {
    int xSize = 3;
    int ySize = 3;
    std::string groundTextures = "<texture>grass_a</texture><texture>grass_b</texture>";
    std::string wallMaterial = "Brown";
    double bunnyScale = 0.5;
    double bunnySpeed = 0.0625;
    double enemyScale = 0.5;
    double enemySpeed = 0.0625;
    double bonusScale = 0.5;
    double bonusRotate = 10.0;
    // Object, gametile and tree elements.
    std::string body;

    std::string xml() const;
};

// One agent element on mesh "cube" with high mesh "big_cube".
std::string agentAt(const char* type, const char* direction, int x, int y);
// One bonus element on mesh "cube".
std::string bonusAt(int value, int x, int y);
// One goals element of type "goal" on mesh "cube".
std::string goalAt(int x, int y);
// A gametile with one wall on mesh "slab" on the given side of tile (x, y).
std::string wallAt(const char* side, int x, int y);

// Lays an arrow as the player would (Stage::layArrowObject), moved by offset,
// taking one from the stock. The tile shows texture.
Stage::DirectionObject& layArrow(Stage& stage, int i, int j, Direction d, unsigned texture = 99,
                                 Vector3 offset = Vector3());

// Runs up to ticks running ticks, as the game's timer does. Stops early when
// the attempt ends and gives that result.
StepResult runTicks(Stage& stage, int ticks, Vector3*& focus);

// The tags of the sounds played since the last clearRecordedSounds, in order.
std::vector<std::string> soundTags();
