#pragma once

#include "assets/data_paths.h"
#include "assets/mesh.h"
#include "assets/texture.h"

#include <map>
#include <memory>
#include <string>

// Every texture and mesh of the game, by name, from the textures list and the
// meshes list read once at start-up: meshes are loaded then, texture files
// checked then and loaded at their first use (assets/texture_first_use.h). Names are compared
// exactly, as byte strings. A list that cannot be opened, a file of it that cannot be loaded and a
// lookup of a name that is not registered are reported as faults (assets/fault.h), which end the
// game. With a fault pending, loading stops where it was, and a lookup gives a stand-in (an empty
// texture, the empty mesh) so that what is being built can be finished and destroyed.
class AssetRegistry {
public:
    // Reads texturesPath, then meshesPath. The game builds it with its GL
    // context current; builds without a display check and parse only.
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

    // What a lookup of a name not registered gives while its fault is pending:
    // no pixels and texture name 0, and the empty mesh. Handed out by the
    // const lookups, as every registered entry is.
    mutable Texture missingTexture;
    mutable Utility::EmptyMesh missingMesh;
};

// The one registry of the game, created and deleted by the shell; null
// before start-up has built it.
extern AssetRegistry* assetRegistry;
