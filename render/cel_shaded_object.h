#pragma once

#include "stage/game_object.h"

// A bunny or an enemy: a game object drawn filled and then with a black
// silhouette outline.
class CelShadedObject : public GameObject {
public:
    CelShadedObject(Mesh* mesh, Mesh* altMesh, bool toonShaded, float outlineWidth);

    // Line width of the outline, in pixels.
    float outlineWidth;
    // True: the filled pass uses the toon shader; false: fixed-function lighting.
    bool toonShaded;
};
