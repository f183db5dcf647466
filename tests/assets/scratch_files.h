#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// An anonymous temporary file holding text, positioned at its end (readers
// seek to the start themselves). Closed by the caller.
std::FILE* fileWith(const std::string& text);

// In a death test's child: sends standard output to where the test reads the
// child's standard error, and drops standard error, so that only what the
// child prints on standard output is matched.
void matchStandardOutputOnly();

// The bytes of a 24-bit BMP: the 54-byte header (planes and bits as given)
// followed by bgr, whatever its length.
std::string bmpFile(std::uint32_t width, std::uint32_t height, const std::string& bgr,
                    unsigned planes = 1, unsigned bits = 24);
