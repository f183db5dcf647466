/*
 * Gives a tree its textures, the box its drawn parts fill and its display lists. walkTree visits
 * every trunk segment and leaf card with the matrix that places it, and both treeBounds and the
 * list building walk the same shape, so the box always matches what is drawn.
 */
#include "render/tree.h"

#include "assets/asset_registry.h"
#include "assets/texture.h"
#include "render/matrix.h"
#include "render/tree_shape.h"
#include "stage/stage_description.h"

#include <algorithm>
#include <cstring>

namespace {

// Grows the box by the corners of the box from..to carried through m.
void growBounds(const float m[16], const Vector3& from, const Vector3& to, Vector3& lo,
                Vector3& hi) {
    // Each bit of corner picks from or to on one axis: corner 5 (bits 1 and 4) is (to.x, from.y,
    // to.z). The box of the eight carried corners holds the whole carried box.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 p(corner & 1 ? to.x : from.x, corner & 2 ? to.y : from.y,
                        corner & 4 ? to.z : from.z);
        Vector3 q;
        transformPoint(m, p, q);
        lo = Vector3(std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z));
        hi = Vector3(std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z));
    }
}

// Walks the branches from the matrix of the branch's foot.
void walkBranch(const float foot[16], int depth, const std::function<void(const float*)>& segment,
                const std::function<void(const float*)>& leaf) {
    float m[16];
    std::memcpy(m, foot, sizeof m);
    // Depth 0 places a leaf card instead of a segment, so leaves sit only at the tips: depth d
    // gives (6^d - 1) / 5 segments and 6^d cards, which is 43 and 216 at depth 3.
    if (depth == 0) {
        translateMatrix(m, LeafOffset[0], LeafOffset[1], LeafOffset[2]);
        rotateMatrix(m, 90.0f, 0.0f, 0.0f, 1.0f);
        scaleMatrix(m, LeafSize);
        leaf(m);
        return;
    }
    scaleMatrix(m, BranchShrink);
    segment(m);
    translateMatrix(m, 0.0f, SegmentHeight, 0.0f);
    for (const BranchTurn& child : BranchChildren) {
        float turned[16];
        // Each child starts from its own copy of the segment's top, so one child's turns never
        // reach its siblings.
        std::memcpy(turned, m, sizeof turned);
        rotateMatrix(turned, child.twist, 0.0f, 1.0f, 0.0f);
        rotateMatrix(turned, child.lean, 0.0f, 0.0f, 1.0f);
        walkBranch(turned, depth - 1, segment, leaf);
    }
}

} // namespace

void walkTree(int depth, const std::function<void(const float*)>& segment,
              const std::function<void(const float*)>& leaf) {
    float foot[16];
    identityMatrix(foot);
    scaleMatrix(foot, TreeScale);
    walkBranch(foot, depth, segment, leaf);
}

void treeBounds(int depth, Vector3& lo, Vector3& hi) {
    // Inverted bounds, so the first corner visited sets both ends.
    lo = Vector3(1e30f, 1e30f, 1e30f);
    hi = Vector3(-1e30f, -1e30f, -1e30f);
    walkTree(
        depth,
        [&](const float* m) {
            growBounds(m, Vector3(-1.0f, 0.0f, -1.0f), Vector3(1.0f, SegmentHeight, 1.0f), lo, hi);
        },
        [&](const float* m) {
            growBounds(m, Vector3(-0.5f, 0.0f, 0.0f), Vector3(0.5f, 1.0f, 0.0f), lo, hi);
        });
}

Tree::Tree(const TreeDescription& description, const AssetRegistry& registry)
    : position(description.x, description.y, description.z) {
    // The leaf texture is looked up first, so a stage missing both is
    // reported by its leaf texture's name.
    leafTexture = registry.findTexture(description.leafTexture)->textureId;
    trunkTexture = registry.findTexture(description.trunkTexture)->textureId;
    // depth already holds StageTreeDepth from its member initializer.
    treeBounds(depth, boundsMin, boundsMax);
    buildTreeLists(*this, depth);
}

Tree::~Tree() {
    releaseTreeLists(*this);
}
