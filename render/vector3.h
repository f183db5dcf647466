#pragma once

// A point or direction in world or object space. The Euclidean length is cached:
// operations that build a vector from three numbers compute it at once, those
// that write components directly (matrix transform, corner sort, normal
// averaging) mark it stale so that `normalize` recomputes it before use.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    double length = 0.0;
    int lengthStale = 0;

    Vector3() = default;
    Vector3(float x, float y, float z);

    Vector3& operator+=(const Vector3& other);
};

Vector3 operator+(const Vector3& a, const Vector3& b);
Vector3 operator-(const Vector3& a, const Vector3& b);
Vector3 operator*(const Vector3& v, float s);
// No guard against s == 0: callers never divide by zero.
Vector3 operator/(const Vector3& v, float s);
// (a.x * b.x, a.y * b.y, a.z * b.z)
Vector3 componentwise(const Vector3& a, const Vector3& b);
Vector3 cross(const Vector3& a, const Vector3& b);

// Scales v to unit length in place. A zero vector is reported on standard
// error and left as it is. Afterwards the cached length is stale, so a second
// call recomputes it as 1 and changes nothing.
void normalize(Vector3& v);
