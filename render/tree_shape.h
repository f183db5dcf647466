#pragma once

// The shape every tree grows to, shared by the lists that draw it and the box
// that tells when it is out of view.

// One child branch: an optional turn about y, then a lean about z.
struct BranchTurn {
    float twist;
    float lean;
};

// The six children at the top of every segment: one straight on (twisted), one
// leaning over, and four leaning out at 72-degree steps around the trunk.
constexpr BranchTurn BranchChildren[6] = {
    {30.0f, 0.0f}, {0.0f, 45.0f}, {72.0f, 35.0f}, {144.0f, 45.0f}, {216.0f, 25.0f}, {288.0f, 45.0f},
};

// Each level is this much smaller than the one it grows from.
constexpr float BranchShrink = 0.7f;
// A trunk segment's height in the tree's own units; a segment is a cylinder of
// radius 1 standing on y = 0.
constexpr float SegmentHeight = 10.0f;
// The whole tree is drawn at this scale of its own units.
constexpr float TreeScale = 0.1f;
// A leaf card: a unit square standing on its bottom edge, scaled by LeafSize,
// turned a quarter about z and moved to LeafOffset from its branch's top.
constexpr float LeafSize = 20.0f;
constexpr float LeafOffset[3] = {4.0f, 10.0f, 0.0f};
