#pragma once

#include "assets/data_paths.h"
#include "assets/mesh.h"
#include "assets/texture.h"

#include <map>
#include <memory>
#include <string>

// Every texture and mesh of the game, by name, loaded once at start-up from
// the textures list and the meshes list. Names are compared exactly, as byte
// strings. A lookup of a name that is not registered ends the program.
class AssetRegistry {
public:
    // Reads texturesPath, then meshesPath. The game builds it with its GL
    // context current; builds without a display decode and parse only.
    AssetRegistry();
    // Releases every texture's pixels and every mesh. OpenGL texture names
    // and display lists are left to the context.
    ~AssetRegistry();
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    Texture* findTexture(const std::string& name) const;
    Mesh* findMesh(const std::string& name) const;

    std::map<std::string, std::unique_ptr<Texture>> textures;
    std::map<std::string, std::unique_ptr<Mesh>> meshes;

private:
    void loadTextures(const char* path);
    void loadMeshes(const char* path);
};

// The one registry of the game, created and deleted by the shell; null
// before start-up has built it.
extern AssetRegistry* assetRegistry;
