/*
 * Checks Vector3's cached length. Construction and the arithmetic helpers give vectors whose
 * length is already computed, with lengthStale zero, and += replaces every field. normalize()
 * divides by the length, leaves lengthStale non-zero, recomputes the length when it is stale, and
 * reports a zero vector while leaving it unchanged.
 */
#include "render/vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Vector3, ConstructionCachesTheLength) {
    const Vector3 v(3, 0, 4);
    EXPECT_DOUBLE_EQ(v.length, 5.0);
    EXPECT_EQ(v.lengthStale, 0);
}

TEST(Vector3, ArithmeticGivesFreshLengths) {
    const Vector3 a(1, 2, 3), b(4, -5, 6);
    struct Case {
        const char* what;
        Vector3 result;
        float x, y, z;
    };
    const Case cases[] = {
        {"a + b", a + b, 5, -3, 9},
        {"a - b", a - b, -3, 7, -3},
        {"a * 2", a * 2.0f, 2, 4, 6},
        {"b / 2", b / 2.0f, 2, -2.5f, 3},
        {"a o b", componentwise(a, b), 4, -10, 18},
        {"x cross y", cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), 0, 0, 1},
        {"a cross b", cross(a, b), 27, 6, -13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(c.result.x, c.x);
        EXPECT_FLOAT_EQ(c.result.y, c.y);
        EXPECT_FLOAT_EQ(c.result.z, c.z);
        EXPECT_EQ(c.result.lengthStale, 0);
        EXPECT_NEAR(c.result.length, std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z), 1e-5);
    }
}

TEST(Vector3, AddInPlaceReplacesEveryField) {
    Vector3 a(1, 0, 0);
    a.lengthStale = 1;
    a += Vector3(2, 0, 0);
    EXPECT_FLOAT_EQ(a.x, 3);
    EXPECT_DOUBLE_EQ(a.length, 3.0);
    EXPECT_EQ(a.lengthStale, 0);
}

TEST(Vector3, NormalizeGivesAUnitVectorAndIsIdempotent) {
    Vector3 v(3, 0, 4);
    normalize(v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    // After normalising, the cached length is flagged as not to be trusted.
    EXPECT_NE(v.lengthStale, 0);

    const Vector3 once = v;
    normalize(v);
    EXPECT_FLOAT_EQ(v.x, once.x);
    EXPECT_FLOAT_EQ(v.z, once.z);
    EXPECT_NEAR(v.length, 1.0, 1e-6);
}

TEST(Vector3, NormalizeRecomputesAStaleLength) {
    Vector3 v(1, 0, 0);
    v.x = 0;
    v.y = 2;
    // The fields were changed behind the cache, so the flag must be set; normalize() then uses the
    // true length 2 rather than the cached 1, giving (0, 1, 0).
    v.lengthStale = 1;
    normalize(v);
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, 1);
}

TEST(Vector3, NormalizingZeroReportsOnceAndChangesNothing) {
    Vector3 v(0, 0, 0);
    testing::internal::CaptureStderr();
    normalize(v);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Normalizing zero length vector\n");
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.z, 0);
}

} // namespace
