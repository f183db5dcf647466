#include "assets/texture_first_use.h"

#include <map>

namespace {

struct Waiting {
    // Null once the texture that was waiting is destroyed.
    Texture* texture;
    std::string path;
};

// Keyed by GL texture name, which is the context's and so the process's.
// Never destroyed: the registry can be deleted from an exit handler (the
// window's close), after static objects are gone.
std::map<unsigned int, Waiting>& waitingTextures() {
    static auto* waiting = new std::map<unsigned int, Waiting>;
    return *waiting;
}

} // namespace

void awaitFirstUse(Texture& texture, const std::string& path) {
    waitingTextures()[texture.textureId] = {&texture, path};
    reserveTextureName(texture.textureId);
}

void stopAwaiting(const Texture& texture) {
    for (auto& entry : waitingTextures()) {
        if (entry.second.texture == &texture)
            entry.second.texture = nullptr;
    }
}

void forgetWaitingTextures() {
    waitingTextures().clear();
}

void prepareTexture(unsigned int textureName) {
    std::map<unsigned int, Waiting>& waiting = waitingTextures();
    const auto found = waiting.find(textureName);
    if (found == waiting.end())
        return;
    // Taken out first: a file that fails is reported once, not at every bind.
    const Waiting entry = std::move(found->second);
    waiting.erase(found);
    Texture orphan;
    Texture& texture = entry.texture ? *entry.texture : orphan;
    std::string message;
    const bool decoded = decodeBMP(texture, entry.path.c_str(), message);
    finishTexture(texture, decoded, message, entry.path.c_str(), textureName);
}
