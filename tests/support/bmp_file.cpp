/*
 * Builds BMP bytes by writing header fields least significant byte first into a zeroed 54-byte
 * block, then appending the pixel data unchanged.
 */
#include "tests/support/bmp_file.h"

std::string bmpFile(std::uint32_t width, std::uint32_t height, const std::string& bgr,
                    unsigned planes, unsigned bits) {
    std::string header(54, '\0');
    auto put = [&header](std::size_t offset, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            header[offset + i] = static_cast<char>(value >> (8 * i) & 0xff);
    };
    header[0] = 'B';
    header[1] = 'M';
    put(2, static_cast<std::uint32_t>(54 + bgr.size()), 4);
    // The pixel data starts right after the 54-byte header; the 40 below is the size of the info
    // header.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, planes, 2);
    put(28, bits, 2);
    return header + bgr;
}
