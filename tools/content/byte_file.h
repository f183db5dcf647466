#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Appends the low count bytes of value, least significant first, as the BMP
// and WAV headers store their fields.
void putLittleEndian(std::vector<unsigned char>& out, uint32_t value, int count);

// Writes bytes as the whole of the file at path. Returns false (after a
// message on stderr) when the file cannot be opened or written.
bool writeByteFile(const std::string& path, const std::vector<unsigned char>& bytes);
