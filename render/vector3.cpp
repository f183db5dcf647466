/*
 * Implements Vector3's arithmetic. Every operator builds its result through the three-number
 * constructor, so each result carries a freshly computed length, and normalize is the one function
 * that reads the cache and marks it stale.
 */
#include "render/vector3.h"

#include <cmath>
#include <cstdio>

namespace {

float euclideanLength(float x, float y, float z) {
    return std::sqrt(x * x + y * y + z * z);
}

} // namespace

Vector3::Vector3(float x, float y, float z) : x(x), y(y), z(z), length(euclideanLength(x, y, z)) {}

Vector3& Vector3::operator+=(const Vector3& other) {
    return *this = *this + other;
}

Vector3 operator+(const Vector3& a, const Vector3& b) {
    return Vector3(a.x + b.x, a.y + b.y, a.z + b.z);
}

Vector3 operator-(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}

Vector3 operator*(const Vector3& v, float s) {
    return Vector3(v.x * s, v.y * s, v.z * s);
}

Vector3 operator/(const Vector3& v, float s) {
    return Vector3(v.x / s, v.y / s, v.z / s);
}

Vector3 componentwise(const Vector3& a, const Vector3& b) {
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
}

Vector3 cross(const Vector3& a, const Vector3& b) {
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

void normalize(Vector3& v) {
    if (v.lengthStale) {
        v.length = euclideanLength(v.x, v.y, v.z);
        v.lengthStale = 0;
    }
    if (v.length == 0.0) {
        std::fputs("Normalizing zero length vector\n", stderr);
        return;
    }
    // The division is done in double against the cached length, which no longer fits the new
    // components, hence the stale mark: (3, 4, 0) with length 5 becomes (0.6, 0.8, 0), and the
    // next call recomputes 1.
    v.x = static_cast<float>(v.x / v.length);
    v.y = static_cast<float>(v.y / v.length);
    v.z = static_cast<float>(v.z / v.length);
    v.lengthStale = 1;
}
