#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One thing standing on one tile, as a stage file names it. Every entry owns
// its texts.
struct ObjectDescription {
    // Tile column and row; checked against the board only when the stage is
    // built.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Points a bonus adds to the score; 0 for everything else.
    std::int32_t value = 0;
    // "bunny", "enemy", "bonus", "goal" or "wall"; other types are kept and
    // take no part in the stage.
    std::string type;
    std::string mesh;
    // Only agents name a high-polygon mesh.
    bool hasHighMesh = false;
    std::string highMesh;
    // "north", "south", "east", "west" or "none"; empty after an unknown word.
    // An object element without a direction child gets "none".
    std::string direction = "none";
    // A material name; empty when the file gives none, which the stage turns
    // into the fallback material DefaultGrey.
    std::string material;
};

// One tree of the scenery.
struct TreeDescription {
    // World coordinates of the foot of the trunk.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::string leafTexture;
    std::string trunkTexture;
};

// Everything one stage file says. Fields that no element sets keep these
// values.
struct StageDescription {
    std::uint32_t xSize = 0;
    std::uint32_t ySize = 0;
    // Arrow allowances per direction; the arrows element is required.
    std::int32_t northArrows = 0;
    std::int32_t southArrows = 0;
    std::int32_t eastArrows = 0;
    std::int32_t westArrows = 0;
    // The stage title; empty when the file names none.
    std::string name;
    // Shader profile names; kept but not used for drawing.
    std::string bunnyShader;
    std::string enemyShader;
    std::string wallShader;
    double bunnyScale = 1.0;
    // World units per tick.
    double bunnySpeed = 0.0;
    double enemyScale = 1.0;
    double enemySpeed = 0.0;
    double bonusScale = 1.0;
    // Degrees per tick; the environment element is required.
    double bonusRotate = 0.0;
    // Empty until an environment element sets it: walls read before that get
    // the fallback material, as fences do.
    std::string wallMaterial;
    // Agents, bonuses, goals and walls in document order.
    std::vector<ObjectDescription> objects;
    std::vector<TreeDescription> trees;
    std::vector<std::string> groundTextures;
};
