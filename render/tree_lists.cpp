#include "render/tree.h"

#include "assets/material.h"
#include "render/gl_capabilities.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <cstdio>
#include <initializer_list>

namespace {

// One child branch: an optional turn about y, then a lean about z.
struct BranchTurn {
    float twist;
    float lean;
};

// The six children at the top of every segment: one straight on (twisted), one
// leaning over, and four leaning out at 72-degree steps around the trunk.
constexpr BranchTurn Children[6] = {
    {30.0f, 0.0f}, {0.0f, 45.0f}, {72.0f, 35.0f}, {144.0f, 45.0f}, {216.0f, 25.0f}, {288.0f, 45.0f},
};

// Each level is this much smaller than the one it grows from.
constexpr float BranchShrink = 0.7f;
// A trunk segment's height in the tree's own units (the whole tree is drawn at
// a tenth of that).
constexpr float SegmentHeight = 10.0f;

void compileTrunk(const Tree& tree, GLUquadric* quadric) {
    glBindTexture(GL_TEXTURE_2D, tree.trunkTexture);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    applyMaterial(White);
    // A cylinder of radius 1 standing on y = 0 and reaching y = 10.
    glPushMatrix();
    glTranslatef(0.0f, 5.0f, 0.0f);
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, 0.0f, -5.0f);
    if (quadric)
        gluCylinder(quadric, 1.0, 1.0, SegmentHeight, 10, 10);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
}

void compileLeaf(const Tree& tree) {
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, tree.leafTexture);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Only fully opaque leaf texels are drawn: no blending, so no sorting.
    glAlphaFunc(GL_GEQUAL, 1.0f);
    glEnable(GL_ALPHA_TEST);
    applyMaterial(White);
    glTranslatef(4.0f, 10.0f, 0.0f);
    glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
    glScalef(20.0f, 20.0f, 20.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-0.5f, 0.0f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(0.5f, 0.0f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(0.5f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-0.5f, 1.0f, 0.0f);
    glEnd();
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    useFixedFunctionPipeline();
}

// Runs while the tree list is being compiled, so the list holds the whole tree
// unrolled: 1 + 6 + ... + 6^(depth-1) segments and 6^depth leaf cards.
void drawBranch(const Tree& tree, int depth) {
    if (depth == 0) {
        // Not unit length: the leaves are lit as if facing hard away.
        glNormal3f(0.0f, 0.0f, -14.0f);
        glCallList(tree.leafList);
        return;
    }
    glPushMatrix();
    glScalef(BranchShrink, BranchShrink, BranchShrink);
    glCallList(tree.trunkList);
    glTranslatef(0.0f, SegmentHeight, 0.0f);
    for (const BranchTurn& child : Children) {
        glPushMatrix();
        if (child.twist != 0.0f)
            glRotatef(child.twist, 0.0f, 1.0f, 0.0f);
        if (child.lean != 0.0f)
            glRotatef(child.lean, 0.0f, 0.0f, 1.0f);
        drawBranch(tree, depth - 1);
        glPopMatrix();
    }
    glPopMatrix();
}

} // namespace

void buildTreeLists(Tree& tree, int depth) {
    GLUquadric* quadric = gluNewQuadric();
    if (quadric) {
        gluQuadricDrawStyle(quadric, GLU_FILL);
        gluQuadricTexture(quadric, GL_TRUE);
        gluQuadricNormals(quadric, GLU_SMOOTH);
    } else {
        // The trunk segments are then left empty; the leaves still show.
        std::fputs("gluNewQuadric routine failed.\n", stderr);
    }

    tree.trunkList = glGenLists(1);
    glNewList(tree.trunkList, GL_COMPILE);
    compileTrunk(tree, quadric);
    glEndList();

    tree.leafList = glGenLists(1);
    glNewList(tree.leafList, GL_COMPILE);
    compileLeaf(tree);
    glEndList();

    tree.treeList = glGenLists(1);
    glNewList(tree.treeList, GL_COMPILE);
    glScalef(0.1f, 0.1f, 0.1f);
    drawBranch(tree, depth);
    glEndList();

    if (quadric)
        gluDeleteQuadric(quadric);
}

void releaseTreeLists(Tree& tree) {
    for (unsigned int* list : {&tree.treeList, &tree.leafList, &tree.trunkList}) {
        if (*list)
            glDeleteLists(*list, 1);
        *list = 0;
    }
}
