#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The fuzzer's bytes as a read-only stream, so the readers run exactly as on
// a file; null for an empty input, which fmemopen refuses.
inline std::FILE* memoryFile(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return nullptr;
    return fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
}
