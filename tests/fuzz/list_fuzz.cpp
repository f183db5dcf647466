// Any bytes given as one of the content lists the build names (LIST): the
// textures list or the meshes list, read by the asset registry as the game
// reads them at start-up, or the sounds list. A list naming files that cannot
// be loaded must end in a reported fault, taken here and cleared before the
// next input; a list that loads must leave every entry whole, and every field
// read within its 255 characters.
#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "assets/fault.h"
#include "assets/texture_first_use.h"
#include "sound/sound_list.h"
#include "tests/fuzz/fuzz_content.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

enum class List { Textures, Meshes, Sounds };

std::unique_ptr<FuzzContent> content;
std::string emptyList;

// A field as the list formats read it: one word of at most 255 characters. A
// NUL byte in the file ends the text the reader keeps, so the word may be
// shorter than what was read, even empty.
void checkField(const std::string& field) {
    if (field.size() > 255)
        std::abort();
    for (char c : field) {
        if (std::isspace(static_cast<unsigned char>(c)))
            std::abort();
    }
}

void readTextures(const std::string& list) {
    texturesPath = list.c_str();
    meshesPath = emptyList.c_str();
    const AssetRegistry registry;
    if (faultPending())
        return;
    // Decoded at first use, as the game does. Every file passed its check
    // while the list was read and has not changed since, so decoding it must
    // not fail.
    for (const auto& [name, texture] : registry.textures) {
        checkField(name);
        prepareTexture(texture->textureId);
        if (faultPending())
            std::abort();
    }
}

void readMeshes(const std::string& list) {
    texturesPath = emptyList.c_str();
    meshesPath = list.c_str();
    const AssetRegistry registry;
    if (faultPending())
        return;
    if (registry.meshes.count("empty") != 1)
        std::abort();
    for (const auto& [name, mesh] : registry.meshes) {
        checkField(name);
        if (!mesh)
            std::abort();
    }
}

void readSounds(const std::string& list) {
    std::vector<SoundRecord> records;
    if (!readSoundList(list.c_str(), records))
        std::abort();
    for (const SoundRecord& record : records) {
        checkField(record.tag);
        checkField(record.path);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Nothing a list names may wait on the terminal.
    if (!std::freopen("/dev/null", "r", stdin))
        std::abort();
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
    content = std::make_unique<FuzzContent>();
    emptyList = content->write("empty.txt", "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string list = content->input(data, size);
    switch (List::LIST) {
    case List::Textures:
        readTextures(list);
        break;
    case List::Meshes:
        readMeshes(list);
        break;
    case List::Sounds:
        readSounds(list);
        break;
    }
    clearFault();
    return 0;
}
