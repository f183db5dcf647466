/*
 * Builds the game's name-to-texture and name-to-mesh maps in two phases. readRegistryFiles reads
 * both lists and every file they name into a RegistryFiles record, without printing or reporting
 * anything. The AssetRegistry constructor then walks those records in list order on the GL thread,
 * reporting the first failure through reportFault and stopping there. Texture pixels are not
 * loaded here: each texture is queued with awaitFirstUse. Both lookups share one template that
 * reports an unknown name and returns a registry-owned fallback object.
 */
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

// Reports that the list at path could not be opened, with error's words.
void reportListFault(const std::string& path, int error) {
    reportFault(error, FaultStream::Output, "Loading resource %s failed: %s\n", path.c_str(),
                std::strerror(error));
}

// Maps the third field of a meshes-list record to a new, empty mesh of that kind; any other text
// gives null.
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

// Mirrors what loading does. The textures loop stops at the first file checkBMP rejects, and the
// meshes loop stops at the first file that cannot be opened, read or closed, so a failed record is
// always the last one of its vector.
RegistryFiles readRegistryFiles(const char* texturesList, const char* meshesList) {
    RegistryFiles files;
    files.texturesList = texturesList;
    files.meshesList = meshesList;
    if (std::FILE* list = std::fopen(texturesList, "r")) {
        // A record cut short keeps the fields of the record before it.
        char name[FieldSize] = "";
        char file[FieldSize] = "";
        int textureName = 0;
        // The trailing newline in the format skips any run of whitespace, so blank lines are
        // consumed; the loop ends only when fscanf meets end of input before the first field.
        while (std::fscanf(list, "%255s %255s %d\n", name, file, &textureName) != EOF) {
            RegistryFiles::TextureFile& record = files.textures.emplace_back();
            record.name = name;
            record.path = file;
            record.texture = std::make_unique<Texture>();
            // On failure checkBMP fills message, and the texture name is left unset on this last
            // record.
            record.checked = checkBMP(*record.texture, file, record.message);
            if (!record.checked)
                break;
            // The third field is the OpenGL texture name; for example, the record "a a.bmp 7"
            // gives textureId 7.
            record.texture->textureId = static_cast<unsigned int>(textureName);
        }
        std::fclose(list);
    } else {
        files.texturesListError = errno;
    }

    // The meshes list is read even when the textures list could not be opened.
    std::FILE* list = std::fopen(meshesList, "r");
    if (!list) {
        files.meshesListError = errno;
        return files;
    }
    char name[FieldSize] = "";
    char file[FieldSize] = "";
    char kind[FieldSize] = "";
    while (std::fscanf(list, "%255s %255s %255s\n", name, file, kind) != EOF) {
        std::unique_ptr<Mesh> made = meshOfKind(kind);
        // A record of unknown kind leaves no trace: no entry and no fault.
        if (!made)
            continue;
        RegistryFiles::MeshFile& record = files.meshes.emplace_back();
        record.name = name;
        record.path = file;
        std::FILE* meshFile = std::fopen(file, "r");
        // The record is kept with a null mesh and its errno, and loadMeshes reports it at this
        // place in the order.
        if (!meshFile) {
            record.openError = errno;
            break;
        }
        record.mesh = std::move(made);
        // read parses without printing or calling OpenGL; its code is kept so that finishLoading
        // can print any failure later on the GL thread.
        record.code = record.mesh->read(meshFile);
        if (std::fclose(meshFile) != 0)
            record.closeError = errno;
        // A failed parse and a failed close both end the list, and the record stays so that
        // loading reports it last.
        if (record.code < 0 || record.closeError)
            break;
    }
    std::fclose(list);
    return files;
}

// Delegates so that one loading path serves both reading in place and lists read beforehand on
// another thread.
AssetRegistry::AssetRegistry() : AssetRegistry(readRegistryFiles(texturesPath, meshesPath)) {}

AssetRegistry::AssetRegistry(RegistryFiles files) {
    // Textures come first, so a fault from them is the one printed; loadMeshes still runs, but
    // reportFault prints nothing more while that fault is pending.
    loadTextures(files);
    loadMeshes(files);
}

AssetRegistry::~AssetRegistry() {
    // Runs before the maps are cleared, because they own the textures that awaitFirstUse was
    // given.
    forgetWaitingTextures();
    textures.clear();
    meshes.clear();
}

void AssetRegistry::loadTextures(RegistryFiles& files) {
    if (files.texturesListError) {
        reportListFault(files.texturesList, files.texturesListError);
        return;
    }
    for (RegistryFiles::TextureFile& record : files.textures) {
        // Also stops on a fault pending from earlier, so nothing more is registered once the game
        // is ending.
        if (faultPending())
            break;
        // Every file was checked, in list order, so a broken one still ends
        // the game at start with its message; the pixels wait for first use.
        if (!record.checked) {
            // Hands the check's failure and checkBMP's message to finishTexture; this record and
            // every later one stay unregistered.
            finishTexture(*record.texture, false, record.message, record.path.c_str(), 0);
            break;
        }
        awaitFirstUse(*record.texture, record.path);
        // A repeated name replaces the earlier entry: the old texture is taken off the first-use
        // wait before the assignment frees it, so the last record wins.
        std::unique_ptr<Texture>& entry = textures[record.name];
        if (entry)
            stopAwaiting(*entry);
        entry = std::move(record.texture);
    }
}

void AssetRegistry::loadMeshes(RegistryFiles& files) {
    if (files.meshesListError) {
        reportListFault(files.meshesList, files.meshesListError);
        return;
    }
    // Registered before the list, so a list record with the same name replaces the built-in mesh.
    meshes[ContentNames::EmptyMesh] = std::make_unique<Utility::EmptyMesh>();
    for (RegistryFiles::MeshFile& record : files.meshes) {
        // Checked before entry is used, because a record that failed to open carries no mesh.
        if (record.openError) {
            reportFault(-1, FaultStream::Error, "fopen: %s\n", std::strerror(record.openError));
            break;
        }
        // Stored before finishLoading so that the map owns the mesh even when loading fails; a
        // repeated name frees the earlier mesh.
        std::unique_ptr<Mesh>& entry = meshes[record.name];
        entry = std::move(record.mesh);
        if (entry->finishLoading(record.code) < 0) {
            reportFault(-1, FaultStream::Error, "main: cannot load mesh: %s\n",
                        record.path.c_str());
            break;
        }
        // A close error is reported only after the mesh has finished loading, in the order that
        // reading in place would give.
        if (record.closeError) {
            reportFault(-1, FaultStream::Error, "fclose: %s\n", std::strerror(record.closeError));
            break;
        }
    }
}

Texture* AssetRegistry::findTexture(const std::string& name) const {
    return registered(textures, name, "texture", missingTexture);
}

Mesh* AssetRegistry::findMesh(const std::string& name) const {
    // The explicit Mesh is needed: missingMesh is a Utility::EmptyMesh, so Entry would otherwise
    // deduce two conflicting types.
    return registered<Mesh>(meshes, name, "mesh", missingMesh);
}
