#pragma once

#include "render/model.h"

// The axis-aligned world box that Model::intersects measures for a model: the
// mesh's two box corners, taken about the mesh centre, turned by the
// orientation, sorted, scaled and moved to the position. The arithmetic is the
// same, float for float, so two boxes overlap exactly when the models
// intersect; a box can be kept while its model stands still.
struct WorldBox {
    float low[3];
    float high[3];
};

WorldBox worldBoxOf(const Model& model);

// Overlap on all three axes, touching faces included.
inline bool overlaps(const WorldBox& a, const WorldBox& b) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!(b.high[axis] >= a.low[axis] && a.high[axis] >= b.low[axis])) {
            return false;
        }
    }
    return true;
}
