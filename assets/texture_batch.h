#pragma once

#include "assets/texture.h"
#include "assets/texture_mipmaps.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Decodes a list of BMP files on worker threads while the caller takes them,
// one by one in list order, to upload on its own thread (the one with the GL
// context). Nothing is printed here: a file that cannot be decoded comes back
// with the message loadBMP would print, for the caller to report in list
// order. Workers keep only a few files ahead of the caller, so the decoded
// pixels waiting at any moment stay few.
class TextureBatch {
public:
    struct Decoded {
        Texture texture;
        bool decoded = false;
        // Set when decoding failed: what loadBMP would have printed.
        std::string message;
        // Made beside the decoding for an image with power-of-two sides, so
        // that the uploading thread need not.
        std::unique_ptr<TextureMipmaps> mipmaps;
    };

    explicit TextureBatch(const std::vector<std::string>& paths);
    // Stops and joins the workers.
    ~TextureBatch();
    TextureBatch(const TextureBatch&) = delete;
    TextureBatch& operator=(const TextureBatch&) = delete;

    // Waits until the file at index has been decoded and gives its result,
    // for the caller to take. Indexes are to be asked in order.
    Decoded& take(std::size_t index);
    // Lets the workers finish the file each has begun and joins them; no
    // other file is started. Safe to call more than once.
    void stop();

private:
    void work();
    void decode(std::size_t index);

    const std::vector<std::string> paths;
    std::vector<Decoded> results;
    std::vector<bool> done;
    std::size_t next = 0;
    std::size_t taken = 0;
    bool stopping = false;
    std::mutex mutex;
    std::condition_variable decodedOne;
    std::condition_variable tookOne;
    std::vector<std::thread> workers;
};
