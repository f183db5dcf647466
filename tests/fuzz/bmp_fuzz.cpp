// Any bytes given as a BMP file: the reader must refuse or decode them within
// its buffers, and a decoded image must hold exactly width * height pixels.
#include "assets/texture.h"
#include "tests/fuzz/memory_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = memoryFile(data, size);
    if (!file)
        return 0;
    Texture texture;
    if (readBMP(texture, file, "fuzz.bmp")) {
        const std::size_t pixels = std::size_t{texture.width} * texture.height;
        // Every pixel is read back, so a short array shows up under ASan.
        unsigned opaque = 0;
        for (std::size_t i = 0; i < pixels; ++i)
            opaque += texture.pixels[i * 4 + 3] == 255;
        if (opaque > pixels || 54 + pixels * 3 > size)
            std::abort();
    }
    std::fclose(file);
    return 0;
}
