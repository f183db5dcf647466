#include "assets/asset_registry.h"

#include "assets/content_names.h"
#include "assets/fault.h"
#include "assets/texture_first_use.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

AssetRegistry* assetRegistry = nullptr;

namespace {

// Every field of both lists is one word of at most 255 characters; a longer
// word is read in pieces, the rest becoming the next field.
constexpr std::size_t FieldSize = 256;

// The list at path, or null after reporting that it cannot be opened.
std::FILE* openList(const char* path) {
    std::FILE* list = std::fopen(path, "r");
    if (!list) {
        const int error = errno;
        reportFault(error, FaultStream::Output, "Loading resource %s failed: %s\n", path,
                    std::strerror(error));
    }
    return list;
}

std::unique_ptr<Mesh> meshOfKind(const char* kind) {
    if (std::strcmp(kind, "plyxmesh") == 0)
        return std::make_unique<PlyxMesh>();
    if (std::strcmp(kind, "objmesh") == 0)
        return std::make_unique<ObjMesh>();
    return nullptr;
}

// The entry filed under name. An unknown name is reported as a fault, and
// stand-in is given in its place.
template <class Entry>
Entry* registered(const std::map<std::string, std::unique_ptr<Entry>>& entries,
                  const std::string& name, const char* kind, Entry& standIn) {
    const auto found = entries.find(name);
    if (found == entries.end()) {
        reportFault(-1, FaultStream::Error, "\nFatal error: unable to find %s, %s\n", kind,
                    name.c_str());
        return &standIn;
    }
    return found->second.get();
}

} // namespace

AssetRegistry::AssetRegistry() {
    loadTextures(texturesPath);
    loadMeshes(meshesPath);
}

AssetRegistry::~AssetRegistry() {
    forgetWaitingTextures();
    textures.clear();
    meshes.clear();
}

void AssetRegistry::loadTextures(const char* path) {
    std::FILE* list = openList(path);
    if (!list)
        return;
    // A record cut short keeps the fields of the record before it.
    char name[FieldSize] = "";
    char file[FieldSize] = "";
    int textureName = 0;
    while (!faultPending() &&
           std::fscanf(list, "%255s %255s %d\n", name, file, &textureName) != EOF) {
        // Every file is checked here, in list order, so a broken one still ends
        // the game at start with its message; the pixels wait for first use.
        auto texture = std::make_unique<Texture>();
        std::string message;
        const bool checked = checkBMP(*texture, file, message);
        if (!checked) {
            finishTexture(*texture, false, message, file, 0);
            break;
        }
        texture->textureId = static_cast<unsigned int>(textureName);
        awaitFirstUse(*texture, file);
        std::unique_ptr<Texture>& entry = textures[name];
        if (entry)
            stopAwaiting(*entry);
        entry = std::move(texture);
    }
    std::fclose(list);
}

void AssetRegistry::loadMeshes(const char* path) {
    std::FILE* list = openList(path);
    if (!list)
        return;
    meshes[ContentNames::EmptyMesh] = std::make_unique<Utility::EmptyMesh>();
    char name[FieldSize] = "";
    char file[FieldSize] = "";
    char kind[FieldSize] = "";
    while (std::fscanf(list, "%255s %255s %255s\n", name, file, kind) != EOF) {
        std::unique_ptr<Mesh> made = meshOfKind(kind);
        if (!made)
            continue;
        std::FILE* meshFile = std::fopen(file, "r");
        if (!meshFile) {
            reportFault(-1, FaultStream::Error, "fopen: %s\n", std::strerror(errno));
            break;
        }
        std::unique_ptr<Mesh>& entry = meshes[name];
        entry = std::move(made);
        const int loaded = entry->load(meshFile);
        const bool closed = std::fclose(meshFile) == 0;
        if (loaded < 0) {
            reportFault(-1, FaultStream::Error, "main: cannot load mesh: %s\n", file);
            break;
        }
        if (!closed) {
            reportFault(-1, FaultStream::Error, "fclose: %s\n", std::strerror(errno));
            break;
        }
    }
    std::fclose(list);
}

Texture* AssetRegistry::findTexture(const std::string& name) const {
    return registered(textures, name, "texture", missingTexture);
}

Mesh* AssetRegistry::findMesh(const std::string& name) const {
    return registered<Mesh>(meshes, name, "mesh", missingMesh);
}
