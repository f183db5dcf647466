#include "stage/game_object.h"

#include "assets/mesh.h"

#include <algorithm>
#include <cstdio>

namespace {

// The longest side of the mesh box; 1 for a box with no extent, so that the
// scale stays finite.
float largestSide(const Mesh& mesh) {
    const Vector3 size = mesh.boxMax - mesh.boxMin;
    const float largest = std::max({size.x, size.y, size.z});
    return largest > 0.0f ? largest : 1.0f;
}

} // namespace

GameObject::GameObject(Mesh* mesh, Mesh* altMesh) : Model(mesh, altMesh) {
    if (altMesh != nullptr) {
        altMeshSize = largestSide(*altMesh);
    }
    meshSize = largestSide(*mesh);
    scale = Vector3(1.0f, 1.0f, 1.0f) / meshSize;
}

void GameObject::setDirection(Direction d) {
    velocity = directionVector(d) * speed;
    resetOrientation();
    rotate(facingAngle(d), 0.0f, 1.0f, 0.0f);
    direction = d;
}

void GameObject::setSpeed(float s) {
    speed = s;
    if (direction != NONE) {
        setDirection(direction);
    }
}

void GameObject::update() {
    position += velocity;
    // A turn by 0 degrees multiplies by the identity, so it is skipped: the
    // actors never spin, and they are updated every tick.
    if (spin != 0.0f) {
        rotate(spin, 0.0f, 1.0f, 0.0f);
    }
}

void GameObject::bounce() {
    position = position - velocity;
    if (direction == NONE) {
        std::fputs("Game Object doesn't know what direction it is moving\n", stdout);
        return;
    }
    setDirection(clockwiseOf(direction));
}
