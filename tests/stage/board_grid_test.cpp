/*
 * Checks the board grid helpers. tileKey numbers (i, j) along anti-diagonals and tileFromKey
 * inverts it. snapToHalfUnit rounds x and z to multiples of 0.5 and keeps y.
 */
#include "stage/board_grid.h"

#include <gtest/gtest.h>

namespace {

TEST(TileKey, PairsColumnAndRowAlongDiagonals) {
    struct Case {
        int i, j, key;
    };
    // Keys follow the Cantor pairing (i + j)(i + j + 1) / 2 + j, so (4, 3) gives 7 * 8 / 2 + 3 =
    // 31.
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 1, 2},  {2, 0, 3},  {1, 1, 4},
                          {0, 2, 5}, {3, 0, 6}, {4, 3, 31}, {0, 7, 35}, {7, 7, 112}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.i << ", " << c.j << ")");
        EXPECT_EQ(tileKey(c.i, c.j), c.key);
        const TileIndex back = tileFromKey(c.key);
        EXPECT_EQ(back.i, c.i);
        EXPECT_EQ(back.j, c.j);
    }
}

TEST(TileKey, InverseHoldsAcrossDiagonalBoundaries) {
    // The last key of each diagonal and the first of the next are where a
    // rounding slip in the square root would show.
    for (int i = 0; i < 300; ++i) {
        for (int j = 0; j < 300; ++j) {
            const TileIndex back = tileFromKey(tileKey(i, j));
            ASSERT_EQ(back.i, i) << "j = " << j;
            ASSERT_EQ(back.j, j) << "i = " << i;
        }
    }
}

TEST(SnapToHalfUnit, MovesXAndZToTheNearestHalf) {
    struct Case {
        float x, z, snappedX, snappedZ;
    };
    // Ties go up: 0.25 snaps to 0.5, -0.25 to 0.0 and -0.75 to -0.5.
    const Case cases[] = {
        {0.74f, -0.26f, 0.5f, -0.5f}, {0.76f, 1.1f, 1.0f, 1.0f},   {0.25f, -0.25f, 0.5f, 0.0f},
        {-0.75f, 0.75f, -0.5f, 1.0f}, {2.05f, -1.2f, 2.0f, -1.0f}, {-1.3f, 0.0f, -1.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.z << ")");
        Vector3 p(c.x, 0.37f, c.z);
        snapToHalfUnit(p);
        EXPECT_EQ(p.x, c.snappedX);
        EXPECT_EQ(p.y, 0.37f);
        EXPECT_EQ(p.z, c.snappedZ);
    }
}

} // namespace
