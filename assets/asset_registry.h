#pragma once

#include "assets/data_paths.h"
#include "assets/mesh.h"
#include "assets/texture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// What reading the two lists and every file they name found, before anything
// is reported or handed to OpenGL: readRegistryFiles makes it on any thread,
// and the registry built from it reports the faults, in the same order and
// words as reading in place would have, on the thread with the GL context.
// Reading stops at the first file that fails, as loading does.
struct RegistryFiles {
    struct TextureFile {
        std::string name;
        std::string path;
        // Its size read and its texture name set; no pixels.
        std::unique_ptr<Texture> texture;
        bool checked = false;
        // Why not, in checkBMP's words, when not checked.
        std::string message;
    };
    struct MeshFile {
        std::string name;
        std::string path;
        // Null when the file could not be opened.
        std::unique_ptr<Mesh> mesh;
        // errno of the open or of the close that failed; 0 when it did not.
        int openError = 0;
        int closeError = 0;
        // What Mesh::read returned.
        int code = 0;
    };
    // errno when the list could not be opened; 0 when it was read.
    int texturesListError = 0;
    int meshesListError = 0;
    std::string texturesList;
    std::string meshesList;
    std::vector<TextureFile> textures;
    std::vector<MeshFile> meshes;
};

// Reads the textures list and checks each picture's file, then reads the
// meshes list and every mesh file, without output, fault or OpenGL call.
RegistryFiles readRegistryFiles(const char* texturesList, const char* meshesList);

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
    // The same from lists read beforehand, with the GL context current.
    explicit AssetRegistry(RegistryFiles files);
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
    void loadTextures(RegistryFiles& files);
    void loadMeshes(RegistryFiles& files);

    // What a lookup of a name not registered gives while its fault is pending:
    // no pixels and texture name 0, and the empty mesh. Handed out by the
    // const lookups, as every registered entry is.
    mutable Texture missingTexture;
    mutable Utility::EmptyMesh missingMesh;
};

// The one registry of the game, created and deleted by the shell; null
// before start-up has built it.
extern AssetRegistry* assetRegistry;
