/*
 * Builds binary files in memory and saves them: putLittleEndian appends header fields, and
 * writeByteFile writes the finished buffer in one call, reporting any failure on stderr.
 */
#include "byte_file.h"

#include <cstdio>

void putLittleEndian(std::vector<unsigned char>& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
    }
}

bool writeByteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        std::perror(path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // The close result counts too, because buffered bytes can still fail to reach the file when it
    // is closed.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
