#include "render/tree.h"

#include "assets/material.h"
#include "assets/texture_first_use.h"
#include "render/gl_capabilities.h"
#include "render/matrix.h"
#include "render/tree_shape.h"

#include <GL/glew.h>

#include <cmath>
#include <initializer_list>

// Every part of the tree is carried into the tree's frame here, once, when the
// lists are compiled: the lists then hold plain geometry under two states
// (bark, leaves), which the driver draws as two batches a frame instead of a
// few hundred small draws, each under a matrix of its own.

namespace {

// A trunk segment is drawn as a cylinder without caps of this many slices
// around and stacks along, texture wrapped once around and once along. One
// stack shows what ten do: each side is flat, its texture coordinates run
// evenly along it, and with flat shading and the light at infinity every
// stack of a side would be lit alike; ten would only cost vertices.
constexpr int CylinderSlices = 10;
constexpr int CylinderStacks = 1;

// Sends one vertex carried by m, its normal by n (m's normal matrix). GL
// carries normals this way too and, with GL_NORMALIZE off as the game leaves
// it, never rescales them: the light falls on every face exactly as when each
// part was drawn under its own matrix.
void sendVertex(const float m[16], const float n[9], const Vector3& position, const Vector3& normal,
                float s, float t) {
    glNormal3f(n[0] * normal.x + n[3] * normal.y + n[6] * normal.z,
               n[1] * normal.x + n[4] * normal.y + n[7] * normal.z,
               n[2] * normal.x + n[5] * normal.y + n[8] * normal.z);
    glTexCoord2f(s, t);
    Vector3 carried;
    transformPoint(m, position, carried);
    glVertex3f(carried.x, carried.y, carried.z);
}

// One segment given the matrix of its frame: a cylinder of radius 1 laid along
// its own +z from 0 to SegmentHeight, turned to stand on y = 0, each stack a
// quad strip running once around with s falling from 1 to 0.
void sendSegment(const float* frame) {
    float m[16];
    std::copy(frame, frame + 16, m);
    translateMatrix(m, 0.0f, SegmentHeight / 2, 0.0f);
    rotateMatrix(m, -90.0f, 1.0f, 0.0f, 0.0f);
    translateMatrix(m, 0.0f, 0.0f, -SegmentHeight / 2);
    float n[9];
    normalMatrix(m, n);
    for (int j = 0; j < CylinderStacks; ++j) {
        const float zLow = SegmentHeight * j / CylinderStacks;
        const float zHigh = SegmentHeight * (j + 1) / CylinderStacks;
        const float tLow = static_cast<float>(j) / CylinderStacks;
        const float tHigh = static_cast<float>(j + 1) / CylinderStacks;
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= CylinderSlices; ++i) {
            // The last pair closes the strip on the first.
            const double angle = 2.0 * M_PI * (i % CylinderSlices) / CylinderSlices;
            const float x = static_cast<float>(std::sin(angle));
            const float y = static_cast<float>(std::cos(angle));
            const float s = 1.0f - static_cast<float>(i) / CylinderSlices;
            const Vector3 normal(x, y, 0.0f);
            sendVertex(m, n, Vector3(x, y, zLow), normal, s, tLow);
            sendVertex(m, n, Vector3(x, y, zHigh), normal, s, tHigh);
        }
        glEnd();
    }
}

// One leaf card given the matrix of its frame, the unit square standing on
// its bottom edge.
void sendLeaf(const float* frame) {
    float n[9];
    normalMatrix(frame, n);
    // Not unit length: the leaves are lit as if facing hard away.
    const Vector3 normal(0.0f, 0.0f, -14.0f);
    sendVertex(frame, n, Vector3(-0.5f, 0.0f, 0.0f), normal, 0.0f, 0.0f);
    sendVertex(frame, n, Vector3(0.5f, 0.0f, 0.0f), normal, 1.0f, 0.0f);
    sendVertex(frame, n, Vector3(0.5f, 1.0f, 0.0f), normal, 1.0f, 1.0f);
    sendVertex(frame, n, Vector3(-0.5f, 1.0f, 0.0f), normal, 0.0f, 1.0f);
}

void compileTrunk(const Tree& tree, int depth) {
    glBindTexture(GL_TEXTURE_2D, tree.trunkTexture);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    applyMaterial(White);
    walkTree(depth, sendSegment, [](const float*) {});
    glDisable(GL_TEXTURE_2D);
}

void compileLeaves(const Tree& tree, int depth) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tree.leafTexture);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Only fully opaque leaf texels are drawn: no blending, so no sorting, and
    // the leaves may come after every trunk segment.
    glAlphaFunc(GL_GEQUAL, 1.0f);
    glEnable(GL_ALPHA_TEST);
    applyMaterial(White);
    glBegin(GL_QUADS);
    walkTree(
        depth, [](const float*) {}, sendLeaf);
    glEnd();
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    useFixedFunctionPipeline();
}

} // namespace

void buildTreeLists(Tree& tree, int depth) {
    // Uploaded now: inside the lists the upload would be recorded, not made.
    prepareTexture(tree.trunkTexture);
    prepareTexture(tree.leafTexture);
    tree.trunkList = glGenLists(1);
    glNewList(tree.trunkList, GL_COMPILE);
    compileTrunk(tree, depth);
    glEndList();

    tree.leafList = glGenLists(1);
    glNewList(tree.leafList, GL_COMPILE);
    compileLeaves(tree, depth);
    glEndList();

    tree.treeList = glGenLists(1);
    glNewList(tree.treeList, GL_COMPILE);
    glCallList(tree.trunkList);
    glCallList(tree.leafList);
    glEndList();
}

void releaseTreeLists(Tree& tree) {
    for (unsigned int* list : {&tree.treeList, &tree.leafList, &tree.trunkList}) {
        if (*list)
            glDeleteLists(*list, 1);
        *list = 0;
    }
}
