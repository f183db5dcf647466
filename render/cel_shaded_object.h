#pragma once

#include "stage/game_object.h"

// A bunny or an enemy: a game object drawn filled and then with a black
// silhouette outline.
class CelShadedObject : public GameObject {
public:
    CelShadedObject(Mesh* mesh, Mesh* altMesh, bool toonShaded, float outlineWidth);

    // The filled model (toon-shaded or lit), then its silhouette edges as seen
    // from the camera in black lines outlineWidth wide. Leaves lighting on, the
    // model-view matrix as it was, and the outline's colour, width and
    // material set. Does nothing in builds without a display.
    void draw() override;

    // Line width of the outline, in pixels.
    float outlineWidth;
    // True: the filled pass uses the toon shader; false: fixed-function lighting.
    bool toonShaded;
};
