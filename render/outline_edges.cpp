/*
 * Selects silhouette edges: outlineViewDirection brings the camera-to-object direction into the
 * mesh's frame, and selectOutlineEdges compares that direction with the normals at each face
 * corner.
 */
#include "render/outline_edges.h"

#include "assets/mesh.h"
#include "render/matrix.h"

namespace {

const Vector3& cornerNormal(const Face& face, int corner) {
    // A normal stored on the face corner comes before the vertex's own.
    if (face.cornerNormals[corner])
        return *face.cornerNormals[corner];
    Vertex& vertex = *face.corners[corner];
    // Computed lazily and kept; the Face is const, but the vertex is reached through a pointer and
    // is written.
    if (vertex.normalStale) {
        vertex.normal = vertexNormal(vertex);
        vertex.normalStale = false;
    }
    return vertex.normal;
}

float dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr int CornerPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};

} // namespace

void selectOutlineEdges(const std::deque<Face>& faces, const Vector3& view,
                        std::vector<OutlineEdge>& edges) {
    edges.clear();
    for (const Face& face : faces) {
        float facing[3];
        for (int k = 0; k < 3; ++k)
            facing[k] = dot(cornerNormal(face, k), view);
        for (const auto& pair : CornerPairs) {
            const int i = pair[0];
            const int j = pair[1];
            // The product is at most 0 when the signs differ or one is zero: 0.5 and -0.2 give
            // -0.3, so this edge is kept.
            if (3.0f * facing[i] * facing[j] <= 0.0f)
                edges.push_back({&face.corners[i]->position, &face.corners[j]->position});
        }
    }
}

Vector3 outlineViewDirection(const float orientation[16], const Vector3& position,
                             const Vector3& eye) {
    float inverse[16];
    // invertMatrix works in place, and the orientation must not change.
    for (int i = 0; i < 16; ++i)
        inverse[i] = orientation[i];
    invertMatrix(inverse);
    Vector3 view = position - eye;
    transformPoint(inverse, view, view);
    normalize(view);
    return view;
}
