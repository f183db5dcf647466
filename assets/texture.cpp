#include "assets/texture.h"

#include "assets/fault.h"

#include <cstdarg>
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

// The message of a failed decoding, in the words the game prints.
__attribute__((format(printf, 2, 3))) bool fail(std::string& message, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    message.assign(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(message.data(), message.size() + 1, format, again);
    va_end(again);
    return false;
}

// Reads the header and checks everything that can go wrong before the pixels
// are read: the fields, and that the file holds all of the pixel data it
// declares. Sets the texture's size; on failure message holds why.
bool checkOpenBMP(Texture& texture, std::FILE* file, const char* path, std::string& message) {
    texture.pixels.reset();
    std::uint8_t header[HeaderSize];
    const std::size_t headerRead = std::fread(header, 1, HeaderSize, file);
    if (headerRead < static_cast<std::size_t>(FieldsEnd)) {
        return fail(message, "Error reading image data from %s.\n", path);
    }
    texture.width = littleEndian32(header + WidthOffset);
    texture.height = littleEndian32(header + HeightOffset);
    const unsigned planes = littleEndian16(header + PlanesOffset);
    if (planes != 1) {
        return fail(message, "Planes from %s is not 1: %u\n", path, planes);
    }
    const unsigned bits = littleEndian16(header + BitsOffset);
    if (bits != 24) {
        return fail(message, "Bpp from %s is not 24: %u\n", path, bits);
    }
    // Top-down images store a negative height.
    const auto signedHeight = static_cast<std::int32_t>(texture.height);
    if (signedHeight <= 0) {
        return fail(message, "Height from %s is not positive: %d\n", path, signedHeight);
    }
    if (headerRead < static_cast<std::size_t>(HeaderSize)) {
        return fail(message, "Error reading image data from %s.\n", path);
    }

    // Both factors are below 2^32, so the product cannot wrap in 64 bits. The
    // file must hold all of the pixel data before anything is allocated, so a
    // forged header cannot ask for more memory than the file could fill.
    const std::uint64_t pixelCount = std::uint64_t{texture.width} * texture.height;
    const long available = bytesLeft(file);
    if (available >= 0 && pixelCount * 3 > static_cast<std::uint64_t>(available)) {
        return fail(message, "Error reading image data from %s.\n", path);
    }
    if (pixelCount > SIZE_MAX / 4) {
        return fail(message, "Error allocating memory for color-corrected image data");
    }
    return true;
}

bool decodeOpenBMP(Texture& texture, std::FILE* file, const char* path, std::string& message) {
    if (!checkOpenBMP(texture, file, path, message))
        return false;
    const std::uint64_t pixelCount = std::uint64_t{texture.width} * texture.height;
    const std::uint64_t dataSize = pixelCount * 3;
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[pixelCount * 4]);
    if (!pixels) {
        return fail(message, "Error allocating memory for color-corrected image data");
    }

    // The blue-green-red data is read into the last three quarters of the
    // pixel array and widened in place from the front: pixel i is read from
    // bytes pixelCount + 3i .. + 2 before bytes 4i .. 4i + 3 are written, and
    // 4i + 3 < pixelCount + 3(i + 1) for every i < pixelCount, so no byte is
    // overwritten before it has been read.
    std::uint8_t* bgr = pixels.get() + pixelCount;
    if (std::fread(bgr, 1, dataSize, file) != dataSize) {
        return fail(message, "Error reading image data from %s.\n", path);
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

using OpenReader = bool (*)(Texture&, std::FILE*, const char*, std::string&);

// Opens path and gives it to reader.
bool readFile(OpenReader reader, Texture& texture, const char* path, std::string& message) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        texture.pixels.reset();
        return fail(message, "File Not Found : %s\n", path);
    }
    const bool read = reader(texture, file, path, message);
    std::fclose(file);
    return read;
}

} // namespace

bool readBMP(Texture& texture, std::FILE* file, const char* path) {
    std::string message;
    const bool decoded = decodeOpenBMP(texture, file, path, message);
    if (!decoded)
        std::fputs(message.c_str(), stdout);
    return decoded;
}

bool decodeBMP(Texture& texture, const char* path, std::string& message) {
    return readFile(decodeOpenBMP, texture, path, message);
}

bool checkBMP(Texture& texture, const char* path, std::string& message) {
    return readFile(checkOpenBMP, texture, path, message);
}

bool loadBMP(Texture& texture, const char* path) {
    std::string message;
    const bool decoded = decodeBMP(texture, path, message);
    if (!decoded)
        std::fputs(message.c_str(), stdout);
    return decoded;
}

Texture& loadTexture(Texture& texture, const char* path, unsigned int textureName) {
    std::string message;
    const bool decoded = decodeBMP(texture, path, message);
    return finishTexture(texture, decoded, message, path, textureName);
}

Texture& finishTexture(Texture& texture, bool decoded, const std::string& message, const char* path,
                       unsigned int textureName) {
    if (!decoded) {
        std::fputs(message.c_str(), stdout);
        reportFault(1, FaultStream::Output, "Loading texture %s failed!\n", path);
        return texture;
    }
    texture.textureId = textureName;
    uploadTexture(texture);
    return texture;
}
