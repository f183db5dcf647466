/*
 * Provides the shared Mesh machinery that the readers build on. As a reader appends vertices, the
 * bounding box widens around each one, and finish later derives the centre from it. Each new
 * triangle gets a unit normal and is linked into its corners' face lists, marking those corners'
 * normals stale, so that vertexNormal averages them on demand. The base read and finishLoading
 * pass a code straight through, and load chains them. EmptyMesh replaces reading with a fixed box.
 */
#include "assets/mesh.h"

#include <cstdio>
#include <limits>

Vector3 vertexNormal(const Vertex& vertex) {
    if (!vertex.normalStale)
        return vertex.normal;
    Vector3 sum;
    // For example, faces with normals (0,1,0) and (1,0,0) give (0.5,0.5,0), about 0.71 long.
    for (const Face* face : vertex.faces)
        sum += face->normal;
    return sum / static_cast<float>(vertex.faces.size());
}

int Mesh::load(std::FILE* file) {
    // Start-up may instead call read and finishLoading separately, on different threads, with the
    // same result.
    return finishLoading(read(file));
}

int Mesh::read(std::FILE*) {
    return 0;
}

int Mesh::finishLoading(int code) {
    return code;
}

void Mesh::resetBox() {
    const float inf = std::numeric_limits<float>::infinity();
    boxMin = Vector3(inf, inf, inf);
    boxMax = Vector3(-inf, -inf, -inf);
}

void Mesh::addVertex(std::deque<Vertex>& list, float x, float y, float z) {
    Vertex& vertex = list.emplace_back();
    vertex.position = Vector3(x, y, z);
    const float values[3] = {x, y, z};
    float* mins[3] = {&boxMin.x, &boxMin.y, &boxMin.z};
    float* maxs[3] = {&boxMax.x, &boxMax.y, &boxMax.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Two separate tests rather than else-if, because the first vertex of an inside-out box
        // must move both max and min.
        if (values[axis] > *maxs[axis])
            *maxs[axis] = values[axis];
        if (values[axis] < *mins[axis])
            *mins[axis] = values[axis];
    }
    // The corners were changed through raw float pointers, so their lengthStale flags are set by
    // hand.
    boxMin.lengthStale = 1;
    boxMax.lengthStale = 1;
}

Face& Mesh::addFace(Vertex& a, Vertex& b, Vertex& c, const TexCoord (&texCoords)[3]) {
    Face& face = faces.emplace_back();
    face.corners[0] = &a;
    face.corners[1] = &b;
    face.corners[2] = &c;
    // The cross product of the two edges from a gives the counter-clockwise normal; for example,
    // a=(0,0,0), b=(1,0,0), c=(0,1,0) gives (0,0,1).
    face.normal = cross(b.position - a.position, c.position - a.position);
    normalize(face.normal);
    for (int i = 0; i < 3; ++i)
        face.texCoords[i] = texCoords[i];
    for (Vertex* corner : face.corners) {
        // Each corner learns of the face, so its next vertexNormal call averages this face's
        // normal in.
        corner->faces.push_back(&face);
        corner->normalStale = true;
    }
    return face;
}

void Mesh::finish() {
    // For example, a box from (-1,0,2) to (3,4,2) gives the centre (1,2,2).
    centre = (boxMin + boxMax) / 2.0f;
}

namespace Utility {

EmptyMesh::EmptyMesh() {
    boxMin = Vector3(-0.25f, -0.5f, -0.25f);
    boxMax = Vector3(0.25f, 0.5f, 0.25f);
    centre = Vector3(0.0f, 0.0f, 0.0f);
}

int EmptyMesh::finishLoading(int code) {
    std::fputs("Not Supported\n", stdout);
    return code;
}

} // namespace Utility
