/*
 * Defines the fixed lighting materials, each as ambient, diffuse and specular RGBA plus the
 * specular exponent, and a name lookup over six of them for stage files. The lookup is a linear
 * strcmp scan of a short table; null or any name not found falls back to DefaultGrey.
 */
#include "assets/material.h"

#include <cstring>

// clang-format off
const Material GreenShiny   = {{0, 0.4f, 0, 1}, {0, 0.9f, 0, 1}, {0.2f, 1, 0.2f, 1}, 32};
// Shininess goes to GL_SHININESS, which OpenGL accepts from 0 to 128; the smaller the exponent,
// the broader the highlight.
const Material RedFlat      = {{0.3f, 0, 0, 1}, {0.9f, 0, 0, 1}, {0, 0, 0, 1}, 0};
const Material Brown        = {{0.1f, 0.1f, 0.1f, 1}, {0.3264f, 0.18251f, 0.0136f, 1}, {0, 0, 0, 1}, 1};
const Material BlueShiny    = {{0, 0, 0.6f, 1}, {0, 0, 0.9f, 1}, {0.2f, 1, 0.2f, 1}, 38};
const Material DefaultGrey  = {{0.3f, 0.3f, 0.3f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0, 0, 0, 1}, 0};
const Material Obsidian     = {{0.05375f, 0.05f, 0.06625f, 1}, {0.18f, 0.17f, 0.225f, 1},
                               {0.33f, 0.328f, 0.3464f, 1}, 0.3f};
const Material White        = {{0.3f, 0.3f, 0.3f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.2f, 0.2f, 0.2f, 1}, 10};
const Material MeshDefault  = {{0.3f, 0.3f, 0.3f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0, 0, 0, 1}, 10};
const Material GreenPlastic = {{0.15f, 0.15f, 0.15f, 1}, {0.1f, 0.95f, 0.1f, 1}, {0.01f, 0.15f, 0.01f, 1}, 0};
const Material Outline      = {{0, 0, 0, 1}, {0.1f, 0.1f, 0.1f, 1}, {0, 0, 0, 1}, 0};
// clang-format on

namespace {

// Pairs a stage-file spelling with the material it selects.
struct NamedMaterial {
    const char* name;
    const Material* material;
};

// In lookup order. White, MeshDefault and Outline are deliberately absent.
const NamedMaterial namedMaterials[] = {
    {"GreenShiny", &GreenShiny}, {"RedFlat", &RedFlat},   {"Brown", &Brown},
    {"BlueShiny", &BlueShiny},   {"Obsidian", &Obsidian}, {"GreenPlastic", &GreenPlastic},
};

} // namespace

const Material* materialByName(const char* name) {
    // Null is tested first because strcmp needs two strings; null then gets DefaultGrey like any
    // unknown name.
    if (name != nullptr) {
        for (const NamedMaterial& entry : namedMaterials) {
            // The comparison is exact and case-sensitive, so "greenshiny" is not found.
            if (std::strcmp(name, entry.name) == 0)
                return entry.material;
        }
    }
    // For example, "White" and "Outline" both land here and give DefaultGrey.
    return &DefaultGrey;
}
