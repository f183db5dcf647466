#pragma once

#include "render/vector3.h"

class AssetRegistry;
struct TreeDescription;

// A tree beside the board: not a mesh but a branching structure of textured
// cylinders with leaf cards at the tips, compiled once into display lists when
// the stage is built and deleted with the tree.
struct Tree {
    // Looks both textures up in registry (a missing one ends the program) and
    // compiles the lists for the stage's branching depth.
    Tree(const TreeDescription& description, const AssetRegistry& registry);
    // Deletes the three lists.
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // Where the foot of the trunk stands.
    Vector3 position;
    // One trunk segment, one leaf card, and the whole tree drawn at the origin.
    unsigned int trunkList = 0;
    unsigned int leafList = 0;
    unsigned int treeList = 0;
    // OpenGL texture names.
    unsigned int trunkTexture = 0;
    unsigned int leafTexture = 0;
    int depth = StageTreeDepth;

    // Every stage's trees branch three times: 43 segments, 216 leaf cards.
    static constexpr int StageTreeDepth = 3;
};

// Compiles the tree's trunk, leaf and whole-tree lists, the whole tree unrolled
// to the given depth. Builds without a display link a version that does nothing.
void buildTreeLists(Tree& tree, int depth);

// Deletes the lists buildTreeLists made; nothing in builds without a display.
void releaseTreeLists(Tree& tree);
