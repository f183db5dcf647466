#pragma once

#include "render/vector3.h"

#include <deque>
#include <vector>

struct Face;

// A mesh edge that lies on the silhouette: a line between two corner positions.
struct OutlineEdge {
    const Vector3* from;
    const Vector3* to;
};

// Replaces edges with the silhouette edges of faces seen along view, the unit
// direction from the camera towards the object, in the mesh's own frame. For
// each face, in order, each corner pair (0, 1), (0, 2), (1, 2) whose normals do
// not face the same way relative to view (or where one is edge-on) gives an
// edge; an edge shared by two faces may come twice. A corner without its own
// normal takes its vertex's mean normal, which is then cached in the vertex.
// Allocates only while edges grows past any earlier frame's size.
void selectOutlineEdges(const std::deque<Face>& faces, const Vector3& view,
                        std::vector<OutlineEdge>& edges);

// The direction from the camera's eye towards an object at position, turned
// into the object's own frame by the inverse of its orientation and normalised.
// Scale and the mesh centre play no part. An eye exactly at the position gives
// the zero vector (reported by normalize), so every edge is then selected.
Vector3 outlineViewDirection(const float orientation[16], const Vector3& position,
                             const Vector3& eye);
