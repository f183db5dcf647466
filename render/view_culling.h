#pragma once

#include "render/vector3.h"

// Whether the box lo..hi lies wholly outside the view of clip, the projection
// times the model-view matrix (column-major, as glGetFloatv gives them): true
// when all eight corners fall beyond one and the same side of the view volume.
// A box reaching into the view, or too close to one of its corners to decide
// this way, counts as inside, so nothing visible is ever left out.
bool boxOutsideView(const float clip[16], const Vector3& lo, const Vector3& hi);
