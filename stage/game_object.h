#pragma once

#include "render/model.h"
#include "stage/direction.h"

// Anything that stands or moves on the board: a model that faces one of the
// compass directions and moves a fixed step per tick. Speeds are world units
// per tick, spins degrees per tick.
class GameObject : public Model {
public:
    // Scales the model so that its largest side is one world unit long. A mesh
    // whose box has no extent on any axis keeps the scale 1.
    explicit GameObject(Mesh* mesh, Mesh* altMesh = nullptr);

    // Faces d and moves along it at the current speed. The model turns from its
    // rest pose (facing west) about +y. NONE stops the object and leaves it in
    // the rest pose; callers pass NONE only by mistake.
    void setDirection(Direction d);
    // Keeps the velocity in step with the new speed while a direction is set.
    void setSpeed(float s);
    // One tick: moves by velocity, then spins by spin degrees about +y.
    void update();
    // Undoes one tick of movement and turns a quarter clockwise. An object
    // without a direction is reported on standard output and does not turn.
    void bounce();

    // speed times the unit vector of direction, exactly; zero for NONE. Only
    // setDirection writes it.
    Vector3 velocity{0.0f, 0.0f, 0.0f};
    float speed = 0.0f;
    float spin = 0.0f;
    Direction direction = NONE;
};
