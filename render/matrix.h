#pragma once

#include "render/vector3.h"

// Matrices are plain arrays of 16 floats in OpenGL's column-major order: the
// element of row i and column j is at index 4 * j + i, exactly as
// glGetFloatv(GL_MODELVIEW_MATRIX) fills them and glLoadMatrixf reads them.

// dst = m * (p, 1) without the fourth row. dst may be p itself; it is marked
// stale because its length is not recomputed.
void transformPoint(const float m[16], const Vector3& p, Vector3& dst);

// Puts the smaller of each component pair into lo and the larger into hi.
void sortCorners(Vector3& lo, Vector3& hi);

// Inverts m in place by Gauss-Jordan elimination, taking the first usable pivot
// (magnitude at least 1e-6), not the largest. A matrix with no usable pivot at
// some step is reported on standard error and left exactly as it was.
void invertMatrix(float m[16]);

// out = a * b. out may alias neither a nor b.
void multiplyMatrix(const float a[16], const float b[16], float out[16]);

void identityMatrix(float m[16]);

// The matrix glRotatef(angle, x, y, z) multiplies in: a turn of angle degrees
// counter-clockwise about the axis (x, y, z), which need not be unit length.
// An axis too short to normalise gives the identity, as the GL leaves the
// matrix unchanged then.
void rotationMatrix(float angle, float x, float y, float z, float out[16]);

// m = m * rotationMatrix(angle, x, y, z): what glRotatef does to the current
// matrix, without needing a GL context.
void rotateMatrix(float m[16], float angle, float x, float y, float z);

// m = m * translation by (x, y, z), as glTranslatef does to the current matrix.
void translateMatrix(float m[16], float x, float y, float z);

// m = m * uniform scale by s, as glScalef(s, s, s) does.
void scaleMatrix(float m[16], float s);

// The inverse transpose of m's upper-left 3 x 3 (column-major, 9 floats): what
// OpenGL carries normals by. A singular m gives all zeros.
void normalMatrix(const float m[16], float out[9]);
