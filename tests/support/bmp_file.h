#pragma once

#include <cstdint>
#include <string>

// The bytes of an uncompressed 24-bit BMP as the texture reader takes it: the
// 54-byte header (planes and bits as given) followed by bgr, whatever its
// length, so tests can also make short, long or malformed files. bgr is the
// pixel data as stored: rows bottom to top, each pixel blue, green, red, each
// row padded to four bytes by the caller.
std::string bmpFile(std::uint32_t width, std::uint32_t height, const std::string& bgr,
                    unsigned planes = 1, unsigned bits = 24);
