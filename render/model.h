#pragma once

#include "render/vector3.h"

struct Material;
class Mesh;

// One mesh placed in the world. A mesh vertex v lands at
//     position + scale o (orientation * (v - mesh centre)),
// where o multiplies per axis: the mesh is centred, turned, scaled, moved.
// A model owns nothing: meshes belong to the asset registry and materials
// are constants, and both outlive every model.
class Model {
public:
    explicit Model(Mesh* mesh, Mesh* altMesh = nullptr);
    virtual ~Model() = default;

    // Half the mesh box, every component scaled by scale.x alone.
    virtual Vector3 halfExtents();
    // Draws the mesh's display list with material. Needs a GL context (does
    // nothing in builds without a display); leaves the modelview stack and
    // the matrix mode (GL_MODELVIEW) as they were.
    virtual void draw();
    // A red wire box around the mesh bounds, for inspection.
    virtual void drawBoundingBox();
    // True when the world boxes of the two models overlap or touch. Only the
    // minimum and maximum corners are turned, so the box is exact for turns
    // by multiples of 90 degrees and can be thinner than the mesh otherwise.
    virtual bool intersects(Model& other);
    // Turns the orientation by angle degrees about (x, y, z) in the model's
    // own frame: orientation = orientation * rotation, as glRotatef would.
    virtual void rotate(float angle, float x, float y, float z);
    virtual void resetOrientation();

    // Switches to altMesh, if there is one and it is not already drawn,
    // rescaling so the model keeps its size in the world.
    void useAltMesh();

    const Material* material;
    Mesh* altMesh;
    Mesh* baseMesh;
    Mesh* mesh;
    // Column-major, as glGetFloatv(GL_MODELVIEW_MATRIX) gives it.
    float orientation[16];
    Vector3 scale{1.0f, 1.0f, 1.0f};
    // The sizes of mesh and altMesh that the scale is normalised by.
    float meshSize = 1.0f;
    float altMeshSize = 1.0f;
    // Where the mesh's centre stands.
    Vector3 position{0.0f, 0.0f, 0.0f};
};

// Selects GL_MODELVIEW and pushes the transform that takes the model's mesh
// to where the model stands: centred, turned, scaled, moved. The caller pops it.
// Needs a GL context; only the GL build defines it.
void pushModelTransform(const Model& model);
