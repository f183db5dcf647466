#include "stage/board_grid.h"

#include <cmath>

int tileKey(int i, int j) {
    const int w = i + j;
    return w * (w + 1) / 2 + j;
}

TileIndex tileFromKey(int key) {
    // w is the diagonal i + j; sqrt(2(key + 1)) lies between w + 0.5 and
    // w + 1.5 for every key on that diagonal.
    const int w = static_cast<int>(std::floor(std::sqrt(2.0 * (key + 1.0)) - 0.5));
    const int j = key - w * (w + 1) / 2;
    return TileIndex{w - j, j};
}

namespace {

float snapped(float value) {
    return static_cast<float>(std::floor(2.0 * value + 0.5) / 2.0);
}

} // namespace

void snapToHalfUnit(Vector3& position) {
    position = Vector3(snapped(position.x), position.y, snapped(position.z));
}
