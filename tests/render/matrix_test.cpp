/*
 * Checks the column-major 4x4 matrix helpers from render/matrix.h: point transforms, corner
 * sorting, inversion, rotation, translation, scaling and the normal matrix. Expected matrices are
 * written out by hand or built with zRotation, and expectMatrixNear compares all sixteen entries.
 * The inversion tests also capture stderr, so a rejected pivot must both print a report and leave
 * the input matrix as it was.
 */
#include "render/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// With a tolerance of 0 every entry must match exactly, since EXPECT_NEAR passes only on a zero
// difference.
void expectMatrixNear(const float* actual, const float* expected, float tolerance) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "index " << i;
}

// A turn about z by degrees, column-major.
void zRotation(float degrees, float m[16]) {
    // Degrees to radians, e.g. 90 becomes pi/2.
    const float r = degrees * static_cast<float>(M_PI) / 180.0f;
    // Column-major, so the first four values are column 0, the image of the x axis: at 90 degrees
    // it is about (0, 1, 0, 0), taking x to y.
    const float values[16] = {
        std::cos(r), std::sin(r), 0, 0, -std::sin(r), std::cos(r), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(m, values, sizeof values);
}

TEST(TransformPoint, AppliesTheColumnMajorMatrixWithTranslation) {
    // Scale x by 2, then translate by (10, 20, 30).
    const float m[16] = {2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
    Vector3 p(1, 2, 3);
    // The translation sits in m[12..14], so x = 2*1 + 10 = 12, y = 2 + 20 = 22, z = 3 + 30 = 33.
    transformPoint(m, p, p);
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 22);
    EXPECT_FLOAT_EQ(p.z, 33);
    // Input and output are the same object, and the result's lengthStale flag must be set because
    // its coordinates changed.
    EXPECT_NE(p.lengthStale, 0);
}

TEST(SortCorners, OrdersEachComponentAndMarksBothStale) {
    // x is out of order and must swap, y is already ordered and must stay, and equal z values must
    // stay equal.
    Vector3 lo(1, -1, 5), hi(0, 2, 5);
    sortCorners(lo, hi);
    EXPECT_EQ(lo.x, 0);
    EXPECT_EQ(hi.x, 1);
    EXPECT_EQ(lo.y, -1);
    EXPECT_EQ(hi.y, 2);
    EXPECT_EQ(lo.z, 5);
    EXPECT_EQ(hi.z, 5);
    EXPECT_NE(lo.lengthStale, 0);
    EXPECT_NE(hi.lengthStale, 0);
}

TEST(InvertMatrix, InvertsIdentityTranslationAndRotation) {
    float identity[16];
    identityMatrix(identity);
    float m[16];
    std::memcpy(m, identity, sizeof m);
    // The identity must invert to itself with no rounding at all.
    invertMatrix(m);
    expectMatrixNear(m, identity, 0);

    const float translation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, -4, 5, 1};
    // Inverting a pure translation only negates its last column.
    const float inverseTranslation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -3, 4, -5, 1};
    std::memcpy(m, translation, sizeof m);
    invertMatrix(m);
    expectMatrixNear(m, inverseTranslation, 1e-6f);

    float turn[16], turnBack[16];
    zRotation(30, turn);
    zRotation(-30, turnBack);
    // The inverse of a turn is the turn by the opposite angle.
    invertMatrix(turn);
    expectMatrixNear(turn, turnBack, 1e-6f);
}

TEST(InvertMatrix, SwapsGroupsToFindAPivot) {
    // A turn by 90 degrees about z has zeros on the diagonal.
    float m[16], expected[16];
    // At 90 degrees, m[0] and m[5] are cos(pi/2), which is near zero in float, so elimination
    // cannot pivot on the diagonal and must take another row.
    zRotation(90, m);
    zRotation(-90, expected);
    invertMatrix(m);
    expectMatrixNear(m, expected, 1e-6f);
}

TEST(InvertMatrix, APivotOfExactlyTheToleranceIsUsable) {
    // The boundary lies between these two cases: a pivot of 1e-6 is accepted silently, giving m[0]
    // = 1e6, while 9.9e-7 is reported and left as it was.
    float m[16] = {1e-6f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    testing::internal::CaptureStderr();
    invertMatrix(m);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FLOAT_EQ(m[0], 1.0f / 1e-6f);
    EXPECT_FLOAT_EQ(m[5], 1.0f);

    float justBelow[16] = {9.9e-7f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    testing::internal::CaptureStderr();
    invertMatrix(justBelow);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_FLOAT_EQ(justBelow[0], 9.9e-7f);
}

TEST(InvertMatrix, LeavesASingularMatrixUntouchedAndReports) {
    float m[16];
    // Every entry is 1e-7, below the accepted pivot size, so no column has a usable pivot.
    for (float& value : m)
        value = 1e-7f;
    float before[16];
    std::memcpy(before, m, sizeof m);
    testing::internal::CaptureStderr();
    invertMatrix(m);
    // The message must match exactly, with no trailing newline.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Tried to invert a matrix that is not linearly independent");
    EXPECT_EQ(std::memcmp(m, before, sizeof m), 0);
}

TEST(InvertMatrix, SingularAtALaterStepLeavesTheMatrixUntouched) {
    // Two equal columns: the first step succeeds, a later one finds no pivot.
    float m[16] = {1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float before[16];
    std::memcpy(before, m, sizeof m);
    testing::internal::CaptureStderr();
    invertMatrix(m);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(std::memcmp(m, before, sizeof m), 0);
}

TEST(RotateMatrix, QuarterTurnsAboutYCompose) {
    float twice[16], once[16];
    identityMatrix(twice);
    identityMatrix(once);
    // Each call composes onto what the matrix already holds, so two quarter turns must equal one
    // half turn.
    rotateMatrix(twice, 90, 0, 1, 0);
    rotateMatrix(twice, 90, 0, 1, 0);
    rotateMatrix(once, 180, 0, 1, 0);
    expectMatrixNear(twice, once, 1e-6f);

    // A quarter turn about y takes +x to -z.
    float turn[16];
    identityMatrix(turn);
    rotateMatrix(turn, 90, 0, 1, 0);
    Vector3 p(1, 0, 0);
    // A right-handed quarter turn about y maps (1, 0, 0) to (cos 90, 0, -sin 90) = (0, 0, -1).
    transformPoint(turn, p, p);
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_NEAR(p.z, -1, 1e-6f);
}

TEST(RotateMatrix, ADegenerateAxisLeavesTheMatrixAlone) {
    float m[16], identity[16];
    identityMatrix(m);
    identityMatrix(identity);
    // A zero axis cannot be normalised, and the matrix must stay exactly the identity.
    rotateMatrix(m, 45, 0, 0, 0);
    expectMatrixNear(m, identity, 0);
}

} // namespace

TEST(TranslateAndScaleMatrix, ApplyBeforeWhatTheMatrixHeld) {
    // m = T(1, 2, 3) * R(90 about y) * S(2), as the GL calls in that order give.
    float m[16];
    identityMatrix(m);
    // Each call multiplies on the right, so the last one, the scale, is the first to act on a
    // point, as the trace below shows.
    translateMatrix(m, 1, 2, 3);
    rotateMatrix(m, 90, 0, 1, 0);
    scaleMatrix(m, 2);
    Vector3 p(1, 1, 0);
    transformPoint(m, p, p);
    // Scaled to (2, 2, 0), turned to (0, 2, -2), moved to (1, 4, 1).
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 4, 1e-5f);
    EXPECT_NEAR(p.z, 1, 1e-5f);
}

TEST(NormalMatrix, IsTheInverseTransposeOfTheUpperLeftBlock) {
    float m[16];
    identityMatrix(m);
    translateMatrix(m, 5, -2, 7);
    rotateMatrix(m, 30, 1, 2, 3);
    scaleMatrix(m, 0.07f);
    // After this change the block is no longer orthogonal up to a scale, so a scaled transpose
    // would fail the check below.
    m[1] += 0.3f; // no longer a rotation times a scale
    float n[9];
    normalMatrix(m, n);
    // n^T times the block is the identity.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            float sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += n[3 * i + k] * m[4 * j + k];
            EXPECT_NEAR(sum, i == j ? 1.0f : 0.0f, 1e-4f) << i << ", " << j;
        }
    }

    float flat[16];
    identityMatrix(flat);
    // Zeroing m[10] makes the block singular, and all nine outputs must then be zero.
    flat[10] = 0;
    normalMatrix(flat, n);
    for (float value : n)
        EXPECT_EQ(value, 0.0f);
}
