#pragma once

#include <string>

#include "mesh_builder.h"

// The characters, bonuses, goal, wall and fence, each facing -x with y up and
// standing on y = 0. detail multiplies the tessellation (1 for play, higher
// for the high-polygon versions).
MeshBuilder buildBunny(int detail);
MeshBuilder buildBeetle();
MeshBuilder buildHedgehog();
MeshBuilder buildCarrot();
MeshBuilder buildStrawberry();
MeshBuilder buildBurrow();
// The wall and the fence stand on a tile edge: their long side runs along z,
// across the direction they face.
MeshBuilder buildHedge();
MeshBuilder buildFence();

// Writes every mesh file named by the meshes list into dir. False after a
// message when a file cannot be written.
bool writeMeshes(const std::string& dir);
