#include "assets/texture.h"

#include "assets/fault.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// The part of the header the reader uses: everything up to the pixel data.
constexpr long HeaderSize = 54;
constexpr int WidthOffset = 18;
constexpr int HeightOffset = 22;
constexpr int PlanesOffset = 26;
constexpr int BitsOffset = 28;
// Bytes needed before the planes and bits-per-pixel fields can be checked.
constexpr long FieldsEnd = 30;

std::uint32_t littleEndian32(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

unsigned littleEndian16(const std::uint8_t* bytes) {
    return bytes[0] | bytes[1] << 8;
}

// Bytes from the current position to the end of file, or -1 when the stream
// cannot tell (a pipe).
long bytesLeft(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return end - here;
}

} // namespace

bool readBMP(Texture& texture, std::FILE* file, const char* path) {
    texture.pixels.reset();
    std::uint8_t header[HeaderSize];
    const std::size_t headerRead = std::fread(header, 1, HeaderSize, file);
    if (headerRead < static_cast<std::size_t>(FieldsEnd)) {
        std::printf("Error reading image data from %s.\n", path);
        return false;
    }
    texture.width = littleEndian32(header + WidthOffset);
    texture.height = littleEndian32(header + HeightOffset);
    const unsigned planes = littleEndian16(header + PlanesOffset);
    if (planes != 1) {
        std::printf("Planes from %s is not 1: %u\n", path, planes);
        return false;
    }
    const unsigned bits = littleEndian16(header + BitsOffset);
    if (bits != 24) {
        std::printf("Bpp from %s is not 24: %u\n", path, bits);
        return false;
    }
    // Top-down images store a negative height.
    const auto signedHeight = static_cast<std::int32_t>(texture.height);
    if (signedHeight <= 0) {
        std::printf("Height from %s is not positive: %d\n", path, signedHeight);
        return false;
    }
    if (headerRead < static_cast<std::size_t>(HeaderSize)) {
        std::printf("Error reading image data from %s.\n", path);
        return false;
    }

    // Both factors are below 2^32, so the product cannot wrap in 64 bits. The
    // file must hold all of the pixel data before anything is allocated, so a
    // forged header cannot ask for more memory than the file could fill.
    const std::uint64_t pixelCount = std::uint64_t{texture.width} * texture.height;
    const std::uint64_t dataSize = pixelCount * 3;
    const long available = bytesLeft(file);
    if (available >= 0 && dataSize > static_cast<std::uint64_t>(available)) {
        std::printf("Error reading image data from %s.\n", path);
        return false;
    }
    if (pixelCount > SIZE_MAX / 4) {
        std::fputs("Error allocating memory for color-corrected image data", stdout);
        return false;
    }
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[pixelCount * 4]);
    if (!pixels) {
        std::fputs("Error allocating memory for color-corrected image data", stdout);
        return false;
    }

    // The blue-green-red data is read into the last three quarters of the
    // pixel array and widened in place from the front: pixel i is read from
    // bytes pixelCount + 3i .. + 2 before bytes 4i .. 4i + 3 are written, and
    // 4i + 3 < pixelCount + 3(i + 1) for every i < pixelCount, so no byte is
    // overwritten before it has been read.
    std::uint8_t* bgr = pixels.get() + pixelCount;
    if (std::fread(bgr, 1, dataSize, file) != dataSize) {
        std::printf("Error reading image data from %s.\n", path);
        return false;
    }
    std::uint8_t* rgba = pixels.get();
    for (std::uint64_t i = 0; i < pixelCount; ++i, bgr += 3, rgba += 4) {
        const std::uint8_t blue = bgr[0], green = bgr[1], red = bgr[2];
        rgba[0] = red;
        rgba[1] = green;
        rgba[2] = blue;
        // Pure magenta marks the transparent parts of every picture.
        rgba[3] = (red == 255 && green == 0 && blue == 255) ? 0 : 255;
    }
    texture.pixels = std::move(pixels);
    return true;
}

bool loadBMP(Texture& texture, const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::printf("File Not Found : %s\n", path);
        return false;
    }
    const bool loaded = readBMP(texture, file, path);
    std::fclose(file);
    return loaded;
}

Texture& loadTexture(Texture& texture, const char* path, unsigned int textureName) {
    if (!loadBMP(texture, path)) {
        reportFault(1, FaultStream::Output, "Loading texture %s failed!\n", path);
        return texture;
    }
    texture.textureId = textureName;
    uploadTexture(texture);
    return texture;
}
