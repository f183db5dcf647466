#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class TextureMipmaps;

// An image decoded from a 24-bit BMP.
struct Texture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // width * height pixels of red, green, blue, alpha; bottom row first, as
    // the file stores them and as OpenGL expects for t = 0 at the bottom.
    // Made at the texture's first use (assets/texture_first_use.h) and
    // released once uploaded: the driver keeps its own copy, and nothing reads
    // these again.
    std::unique_ptr<std::uint8_t[]> pixels;
    // The OpenGL texture name from the textures list; users bind it.
    unsigned int textureId = 0;
};

// Decodes the BMP at path into texture: uncompressed, 24 bits per pixel,
// bottom-up, pixel data tightly packed from byte 54. Pure magenta becomes
// alpha 0, every other colour alpha 255. On failure prints why on standard
// output and returns false; texture then holds no pixels.
bool loadBMP(Texture& texture, const char* path);

// The same from an open file, read from its current position; path is used
// in the messages only.
bool readBMP(Texture& texture, std::FILE* file, const char* path);

// The checks decodeBMP makes before it reads the pixels, with its messages:
// the header's fields, and that the file holds every pixel they declare. Sets
// the texture's size and leaves it without pixels. Once a file passes,
// decoding it can fail only if it changes or memory runs out.
bool checkBMP(Texture& texture, const char* path, std::string& message);

// loadBMP without printing, for decoding at a texture's first use, which
// reports a failure through finishTexture: on failure, message holds exactly
// what loadBMP would have printed.
bool decodeBMP(Texture& texture, const char* path, std::string& message);

// Loads the BMP at path and uploads it under the OpenGL texture name
// textureName. A file that cannot be loaded is reported as a fault with status
// 1 (assets/fault.h), which ends the game; the texture is then left empty.
Texture& loadTexture(Texture& texture, const char* path, unsigned int textureName);

// The rest of loadTexture for a texture that decodeBMP has decoded (decoded
// true) or failed on with message: prints the message and reports the fault,
// or stores the name and uploads.
Texture& finishTexture(Texture& texture, bool decoded, const std::string& message, const char* path,
                       unsigned int textureName);

// Binds texture.textureId and uploads the pixels with a full mipmap chain
// (the levels gluBuild2DMipmaps makes; mipmaps, if given, must be those of
// the pixels and spare making them here), nearest magnification and trilinear
// minification, then releases the pixels. Builds without a display link a
// version that does nothing and keeps the pixels.
void uploadTexture(Texture& texture, const TextureMipmaps* mipmaps = nullptr);

// Makes textureName a 2D texture object with no storage yet, leaving the
// binding as it was. Nothing without a display.
void reserveTextureName(unsigned int textureName);
