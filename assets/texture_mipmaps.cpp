#include "assets/texture_mipmaps.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::size_t TexelBytes = 4;

std::uint32_t halved(std::uint32_t side) {
    return std::max<std::uint32_t>(side / 2, 1);
}

// Writes the level below the width x height image at above into below.
void halve(const std::uint8_t* above, std::uint32_t width, std::uint32_t height,
           std::uint8_t* below) {
    const std::uint32_t newWidth = halved(width);
    const std::uint32_t newHeight = halved(height);
    if (width == 1 || height == 1) {
        // A single row or column: its texels lie one after the other either
        // way, and each new texel is the plain mean of a pair, rounded down.
        const std::size_t count = std::size_t{newWidth} * newHeight;
        for (std::size_t i = 0; i < count; ++i, above += 2 * TexelBytes, below += TexelBytes) {
            for (std::size_t c = 0; c < TexelBytes; ++c)
                below[c] = static_cast<std::uint8_t>((above[c] + above[TexelBytes + c]) / 2);
        }
        return;
    }
    const std::size_t rowBytes = std::size_t{width} * TexelBytes;
    for (std::uint32_t y = 0; y < newHeight; ++y) {
        const std::uint8_t* lower = above + 2 * y * rowBytes;
        const std::uint8_t* upper = lower + rowBytes;
        for (std::uint32_t x = 0; x < newWidth; ++x) {
            for (std::size_t c = 0; c < TexelBytes; ++c) {
                const unsigned sum =
                    lower[c] + lower[TexelBytes + c] + upper[c] + upper[TexelBytes + c];
                below[c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
            lower += 2 * TexelBytes;
            upper += 2 * TexelBytes;
            below += TexelBytes;
        }
    }
}

} // namespace

bool hasPowerOfTwoSides(std::uint32_t width, std::uint32_t height) {
    const auto powerOfTwo = [](std::uint32_t side) {
        return side != 0 && (side & (side - 1)) == 0;
    };
    return powerOfTwo(width) && powerOfTwo(height);
}

TextureMipmaps::TextureMipmaps(const std::uint8_t* rgba, std::uint32_t width,
                               std::uint32_t height) {
    // Every level lies in one block, sized first: a quarter of the image and
    // less below it.
    std::size_t total = 0;
    for (std::uint32_t w = width, h = height; w > 1 || h > 1;) {
        w = halved(w);
        h = halved(h);
        total += std::size_t{w} * h * TexelBytes;
    }
    // Left uninitialised: every byte is written below. (One byte at least,
    // so that a 1 x 1 image's empty chain still counts as made.)
    storage.reset(new (std::nothrow) std::uint8_t[std::max<std::size_t>(total, 1)]);
    if (!storage)
        return;

    std::uint8_t* next = storage.get();
    const std::uint8_t* above = rgba;
    for (std::uint32_t w = width, h = height; w > 1 || h > 1;) {
        halve(above, w, h, next);
        w = halved(w);
        h = halved(h);
        below.push_back({w, h, next});
        above = next;
        next += std::size_t{w} * h * TexelBytes;
    }
}
