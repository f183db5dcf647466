#include "shell/picking.h"

std::uint32_t pickedName(const std::uint32_t* records, std::size_t capacity, int hitCount) {
    std::size_t at = 0;
    for (int record = 0; record < hitCount; ++record) {
        // Each record: the number of names, the minimum and maximum depth,
        // then the names.
        if (at + 3 > capacity)
            return 0;
        const std::uint32_t names = records[at];
        if (names > capacity - at - 3)
            return 0;
        if (names > 0 && records[at + 3] != 0)
            return records[at + 3];
        at += 3 + names;
    }
    return 0;
}
