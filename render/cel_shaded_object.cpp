/*
 * Stores the outline width and shading choice; both meshes go to GameObject.
 */
#include "render/cel_shaded_object.h"

CelShadedObject::CelShadedObject(Mesh* mesh, Mesh* altMesh, bool toonShaded, float outlineWidth)
    : GameObject(mesh, altMesh), outlineWidth(outlineWidth), toonShaded(toonShaded) {}
