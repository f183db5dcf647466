#include "assets/texture_batch.h"

#include <algorithm>
#include <system_error>

namespace {

// How many files past the one being taken may be decoded and waiting.
constexpr std::size_t FilesAhead = 4;

} // namespace

TextureBatch::TextureBatch(const std::vector<std::string>& paths)
    : paths(paths), results(paths.size()), done(paths.size(), false) {
    // The caller's thread keeps one core busy uploading; the others decode.
    // More decoding threads than that only add each one's heap to the
    // process's resident memory.
    const unsigned cores = std::thread::hardware_concurrency();
    const std::size_t count = std::min<std::size_t>(cores > 1 ? cores - 1 : 1, paths.size());
    // Where no thread can be started, take() decodes on the caller's thread.
    try {
        for (std::size_t i = 0; i < count; ++i)
            workers.emplace_back(&TextureBatch::work, this);
    } catch (const std::system_error&) {
        stop();
        workers.clear();
    }
}

TextureBatch::~TextureBatch() {
    stop();
}

void TextureBatch::work() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        tookOne.wait(
            lock, [this] { return stopping || next >= paths.size() || next < taken + FilesAhead; });
        if (stopping || next >= paths.size())
            return;
        const std::size_t index = next++;
        lock.unlock();
        decode(index);
        lock.lock();
        done[index] = true;
        decodedOne.notify_all();
    }
}

void TextureBatch::decode(std::size_t index) {
    Decoded& result = results[index];
    result.decoded = decodeBMP(result.texture, paths[index].c_str(), result.message);
    const Texture& texture = result.texture;
    if (result.decoded && hasPowerOfTwoSides(texture.width, texture.height))
        result.mipmaps =
            std::make_unique<TextureMipmaps>(texture.pixels.get(), texture.width, texture.height);
}

TextureBatch::Decoded& TextureBatch::take(std::size_t index) {
    std::unique_lock<std::mutex> lock(mutex);
    if (workers.empty()) {
        decode(index);
        return results[index];
    }
    taken = index;
    tookOne.notify_all();
    decodedOne.wait(lock, [this, index] { return done[index]; });
    return results[index];
}

void TextureBatch::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    tookOne.notify_all();
    for (std::thread& worker : workers) {
        if (worker.joinable())
            worker.join();
    }
}
