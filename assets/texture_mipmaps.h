#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Whether both sides are powers of two: the images these levels are for.
bool hasPowerOfTwoSides(std::uint32_t width, std::uint32_t height);

// The mipmap levels below an RGBA image, down to 1 x 1: each level halves both
// sides of the one above (a side of 1 stays 1). A texel is the rounded mean of
// the 2 x 2 texels above it, or, once one side is 1, the truncated mean of the
// 2 texels above it: the same bytes gluBuild2DMipmaps makes from a
// power-of-two image of unsigned bytes, so a texture built from these levels
// looks as GLU's does. (GLU first rescales an image whose sides are not powers
// of two; these levels are not meant for one.)
class TextureMipmaps {
public:
    struct Level {
        std::uint32_t width;
        std::uint32_t height;
        const std::uint8_t* pixels;
    };

    // Levels 1 and below of the width x height image at rgba (4 bytes a
    // texel, rows bottom first and unpadded). Both sides must be at least 1.
    TextureMipmaps(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height);

    // False when there was no memory for the levels; there are none then.
    bool made() const { return storage != nullptr; }
    // The levels below the image, level 1 first; none for a 1 x 1 image.
    const std::vector<Level>& levels() const { return below; }

private:
    std::unique_ptr<std::uint8_t[]> storage;
    std::vector<Level> below;
};
