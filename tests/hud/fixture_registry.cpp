/*
 * Gives HUD tests a fresh global asset registry built from two empty list files, then fills its
 * texture table directly, so names resolve to GL names without any picture being read;
 * fixtureGlName looks names up in whatever registry is installed.
 */
#include "tests/hud/fixture_registry.h"

#include "assets/asset_registry.h"
#include "assets/content_names.h"

#include <gtest/gtest.h>

#include <fstream>

std::vector<std::string> requiredTextureNames() {
    return {ContentNames::RequiredTextures.begin(), ContentNames::RequiredTextures.end()};
}

void installFixtureRegistry(const std::vector<std::string>& names) {
    static const std::string textures = testing::TempDir() + "fixture_textures.txt";
    static const std::string meshes = testing::TempDir() + "fixture_meshes.txt";
    // Opening truncates, so the lists are empty even after an earlier write.
    std::ofstream(textures).flush();
    std::ofstream(meshes).flush();
    texturesPath = textures.c_str();
    meshesPath = meshes.c_str();
    delete assetRegistry;
    assetRegistry = new AssetRegistry();
    unsigned glName = 1;
    for (const std::string& name : names) {
        auto texture = std::make_unique<Texture>();
        texture->textureId = glName++;
        assetRegistry->textures[name] = std::move(texture);
    }
}

unsigned fixtureGlName(const std::string& name) {
    return assetRegistry->findTexture(name)->textureId;
}
