/*
 * The geometric side of Model: construction, box size, box overlap, orientation changes and the
 * switch to the alternative mesh. worldBox carries a mesh's box through the same steps as the
 * drawn vertices (centre, turn, scale, move), and intersects compares two such boxes.
 */
#include "render/model.h"

#include "assets/material.h"
#include "assets/mesh.h"
#include "render/matrix.h"

namespace {

// The world box spanned by a model's two turned mesh corners.
void worldBox(const Model& model, Vector3& low, Vector3& high) {
    const Mesh& mesh = *model.mesh;
    transformPoint(model.orientation, mesh.boxMin - mesh.centre, low);
    transformPoint(model.orientation, mesh.boxMax - mesh.centre, high);
    // A turn can put a component of the min corner above the max; a half turn about z swaps both x
    // and y.
    sortCorners(low, high);
    low = model.position + componentwise(model.scale, low);
    high = model.position + componentwise(model.scale, high);
}

} // namespace

Model::Model(Mesh* mesh, Mesh* altMesh)
    : material(&White), altMesh(altMesh), baseMesh(mesh), mesh(mesh) {
    identityMatrix(orientation);
}

Vector3 Model::halfExtents() {
    return (mesh->boxMax - mesh->boxMin) / 2.0f * scale.x;
}

bool Model::intersects(Model& other) {
    Vector3 low, high, otherLow, otherHigh;
    worldBox(*this, low, high);
    worldBox(other, otherLow, otherHigh);
    // One test per axis: the boxes miss only where one ends before the other starts; low.x = 0 and
    // high.x = 2 against otherLow.x = 2 still passes.
    if (!(otherHigh.x >= low.x && high.x >= otherLow.x))
        return false;
    if (!(otherHigh.y >= low.y && high.y >= otherLow.y))
        return false;
    return otherHigh.z >= low.z && high.z >= otherLow.z;
}

void Model::rotate(float angle, float x, float y, float z) {
    rotateMatrix(orientation, angle, x, y, z);
}

void Model::resetOrientation() {
    identityMatrix(orientation);
}

void Model::useAltMesh() {
    // Checking against mesh keeps a second call from dividing the scale again.
    if (altMesh && altMesh != mesh) {
        mesh = altMesh;
        // For meshSize 2 and altMeshSize 4, a scale of 1 becomes 0.5.
        scale = scale * meshSize / altMeshSize;
    }
}
