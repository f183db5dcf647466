/*
 * Column-major 4 x 4 float helpers that mirror what fixed-function GL does to the current matrix:
 * transforming a point, Gauss-Jordan inversion, products, and post-multiplied rotation,
 * translation and scale, plus the normal matrix. rotateMatrix builds the turn with rotationMatrix
 * and multiplies into a temporary before copying back, because multiplyMatrix cannot write over
 * its inputs. transformPoint and sortCorners change components without recomputing length, so they
 * set lengthStale on what they write.
 */
#include "render/matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

void transformPoint(const float m[16], const Vector3& p, Vector3& dst) {
    // Copied first so that dst can be p: writing dst.x would otherwise change the x the next two
    // rows still read.
    const float x = p.x, y = p.y, z = p.z;
    // Column 3 (m[12..14]) is the translation, added as if the point had w = 1.
    dst.x = m[0] * x + m[4] * y + m[8] * z + m[12];
    dst.y = m[1] * x + m[5] * y + m[9] * z + m[13];
    dst.z = m[2] * x + m[6] * y + m[10] * z + m[14];
    dst.lengthStale = 1;
}

void sortCorners(Vector3& lo, Vector3& hi) {
    if (lo.x > hi.x)
        std::swap(lo.x, hi.x);
    if (lo.y > hi.y)
        std::swap(lo.y, hi.y);
    if (lo.z > hi.z)
        std::swap(lo.z, hi.z);
    lo.lengthStale = 1;
    hi.lengthStale = 1;
}

namespace {

constexpr float PivotTolerance = 1e-6f;

bool usablePivot(float value) {
    // Accepts either sign with magnitude at least 1e-6, so 5e-7 and -5e-7 are both rejected; a NaN
    // fails both comparisons and is rejected too.
    return value <= -PivotTolerance || value >= PivotTolerance;
}

// The elimination works on groups of four consecutive floats. For column-major
// input those are columns rather than rows, which inverts the transpose; since
// inverse(transpose(M)) == transpose(inverse(M)), the result is still the
// inverse in column-major order.
void swapGroups(float g[4][4], int a, int b) {
    for (int c = 0; c < 4; ++c)
        std::swap(g[a][c], g[b][c]);
}

} // namespace

void invertMatrix(float m[16]) {
    // work is reduced to the identity while acc, starting as the identity, receives the same row
    // operations, so acc ends as the inverse.
    float work[4][4];
    float acc[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    // m is not written again until the final copy, which is why an early return leaves it
    // untouched.
    std::memcpy(work, m, sizeof work);

    for (int k = 0; k < 4; ++k) {
        int pivot = k;
        while (pivot < 4 && !usablePivot(work[pivot][k]))
            ++pivot;
        if (pivot == 4) {
            std::fputs("Tried to invert a matrix that is not linearly independent", stderr);
            return;
        }
        if (pivot != k) {
            swapGroups(work, k, pivot);
            swapGroups(acc, k, pivot);
        }
        // Kept before the loop because work[k][k] itself is divided when c == k; for a diagonal of
        // 2 the pivot row becomes 1 and acc's row becomes 0.5.
        const float q = work[k][k];
        for (int c = 0; c < 4; ++c) {
            work[k][c] /= q;
            acc[k][c] /= q;
        }
        for (int r = 0; r < 4; ++r) {
            if (r == k)
                continue;
            // Saved before the loop because work[r][k] becomes 0 at c == k, and every later column
            // needs the original factor.
            const float f = work[r][k];
            for (int c = 0; c < 4; ++c) {
                work[r][c] -= f * work[k][c];
                acc[r][c] -= f * acc[k][c];
            }
        }
    }
    std::memcpy(m, acc, sizeof acc);
}

void multiplyMatrix(const float a[16], const float b[16], float out[16]) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Element (row, col) sums a(row, n) * b(n, col), with a(row, n) at a[4n + row] and
            // b(n, col) at b[4col + n]; out is written while a and b are still being read.
            out[4 * col + row] = a[row] * b[4 * col] + a[4 + row] * b[4 * col + 1] +
                                 a[8 + row] * b[4 * col + 2] + a[12 + row] * b[4 * col + 3];
        }
    }
}

void identityMatrix(float m[16]) {
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(m, identity, sizeof identity);
}

void rotationMatrix(float angle, float x, float y, float z, float out[16]) {
    identityMatrix(out);
    const float magnitude = std::sqrt(x * x + y * y + z * z);
    // out is already the identity, so a too-short axis returns it unchanged.
    if (magnitude <= 1.0e-4f)
        return;
    x /= magnitude;
    y /= magnitude;
    z /= magnitude;

    // For 90 degrees about z: s = 1 and c = 0, so at(0, 1) = -1 and at(1, 0) = 1, and the x axis
    // is carried onto y.
    const double radians = angle * M_PI / 180.0;
    const float s = static_cast<float>(std::sin(radians));
    const float c = static_cast<float>(std::cos(radians));
    const float oneMinusC = 1.0f - c;

    // The rotation matrix of the OpenGL definition of glRotate, row by row.
    auto at = [out](int row, int col) -> float& { return out[4 * col + row]; };
    // Only the upper 3 x 3 is written; row and column 3 keep the identity's values.
    at(0, 0) = oneMinusC * x * x + c;
    at(0, 1) = oneMinusC * x * y - z * s;
    at(0, 2) = oneMinusC * z * x + y * s;
    at(1, 0) = oneMinusC * x * y + z * s;
    at(1, 1) = oneMinusC * y * y + c;
    at(1, 2) = oneMinusC * y * z - x * s;
    at(2, 0) = oneMinusC * z * x - y * s;
    at(2, 1) = oneMinusC * y * z + x * s;
    at(2, 2) = oneMinusC * z * z + c;
}

void rotateMatrix(float m[16], float angle, float x, float y, float z) {
    float rotation[16];
    rotationMatrix(angle, x, y, z, rotation);
    float product[16];
    multiplyMatrix(m, rotation, product);
    std::memcpy(m, product, sizeof product);
}

void translateMatrix(float m[16], float x, float y, float z) {
    // Column 3 becomes m * (x, y, z, 1), over all four rows; from the identity, (1, 2, 3) gives
    // m[12..14] = 1, 2, 3.
    for (int row = 0; row < 4; ++row)
        m[12 + row] += m[row] * x + m[4 + row] * y + m[8 + row] * z;
}

void scaleMatrix(float m[16], float s) {
    // Scales columns 0 to 2 only; the translation column stays, as m * S leaves it.
    for (int k = 0; k < 12; ++k)
        m[k] *= s;
}

void normalMatrix(const float m[16], float out[9]) {
    // a(i, j): row i, column j of the upper-left 3 x 3.
    auto a = [m](int i, int j) { return static_cast<double>(m[4 * j + i]); };
    // The inverse transpose is the cofactor matrix over the determinant.
    double cofactor[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cyclic indices give the signed cofactor without a (-1)^(i+j) factor: for i = 0 and j
            // = 1 this is a(1,2)a(2,0) - a(1,0)a(2,2).
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            cofactor[i][j] = a(i1, j1) * a(i2, j2) - a(i1, j2) * a(i2, j1);
        }
    }
    // Expansion along row 0.
    const double determinant =
        a(0, 0) * cofactor[0][0] + a(0, 1) * cofactor[0][1] + a(0, 2) * cofactor[0][2];
    for (int i = 0; i < 3; ++i) {
        // Index 3j + i stores element (i, j) column-major.
        for (int j = 0; j < 3; ++j)
            out[3 * j + i] =
                determinant == 0.0 ? 0.0f : static_cast<float>(cofactor[i][j] / determinant);
    }
}
