#pragma once

#include "render/vector3.h"

#include <functional>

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
    // Every trunk segment under the bark's state, every leaf card under the
    // leaves', and both: the whole tree drawn with its foot at the origin.
    unsigned int trunkList = 0;
    unsigned int leafList = 0;
    unsigned int treeList = 0;
    // OpenGL texture names.
    unsigned int trunkTexture = 0;
    unsigned int leafTexture = 0;
    int depth = StageTreeDepth;
    // The box the whole tree fills, from its foot: computed when it is built,
    // so a frame can pass over a tree that stands out of view.
    Vector3 boundsMin;
    Vector3 boundsMax;

    // Every stage's trees branch three times: 43 segments, 216 leaf cards.
    static constexpr int StageTreeDepth = 3;
};

// Visits the parts of a tree branching depth times in the order the tree is
// drawn: segment(m) for each trunk segment, leaf(m) for each leaf card. m
// (column-major) carries the part's own frame into the tree's frame at its
// drawn scale, foot at the origin: a segment's frame holds a cylinder of
// radius 1 about +y from y = 0 to SegmentHeight, a leaf card's the unit square
// x -0.5..0.5, y 0..1 at z = 0.
void walkTree(int depth, const std::function<void(const float*)>& segment,
              const std::function<void(const float*)>& leaf);

// The box that holds every trunk segment and leaf card of a tree branching
// depth times, in the tree's frame at its drawn scale (foot at the origin).
void treeBounds(int depth, Vector3& lo, Vector3& hi);

// Compiles the tree's trunk, leaf and whole-tree lists for a tree branching
// depth times. Builds without a display link a version that does nothing.
void buildTreeLists(Tree& tree, int depth);

// Deletes the lists buildTreeLists made; nothing in builds without a display.
void releaseTreeLists(Tree& tree);
