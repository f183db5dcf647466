#include "render/board.h"

#include "assets/content_names.h"
#include "assets/material.h"
#include "assets/texture_first_use.h"
#include "render/matrix.h"
#include "render/tree.h"
#include "render/vertex_arrays.h"
#include "render/view_culling.h"
#include "stage/board_grid.h"
#include "stage/stage.h"

#include <GL/gl.h>

unsigned int grassList = 0;
unsigned int groundGeneration = 0;

void drawTile(const Tile& tile) {
    glPushMatrix();
    bindTexture(tile.texture);
    // The combiner's defaults: texture times the lit colour.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glEnable(GL_TEXTURE_2D);
    applyMaterial(tile.material);
    glNormal3f(tile.normal.x, tile.normal.y, tile.normal.z);
    // With the corners north-west, south-west, south-east, north-east, s runs
    // along +x and t along +z: one copy of the texture per tile.
    constexpr float TexCoords[] = {0, 0, 0, 1, 1, 1, 1, 0};
    drawVertexArray(GL_QUADS, &tile.corners[0].x, sizeof(Vector3), TexCoords, 4);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void drawTiles(const Stage& stage, int renderMode) {
    const int columns = static_cast<int>(stage.description.xSize);
    const int rows = static_cast<int>(stage.description.ySize);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            if (renderMode == GL_SELECT)
                glLoadName(TilePickBase + tileKey(i, j));
            drawTile(stage.tiles[i][j]);
        }
    }
}

void drawFixedObjects(const Stage& stage) {
    for (const auto& object : stage.scenery)
        object->draw();
    for (const auto& object : stage.goals)
        object->draw();
}

namespace {

// The bonuses and the actors are drawn with texturing off, as the tiles leave
// it, whatever came before: a frame that starts from the kept scenery comes
// to them straight from the display, which turns texturing on, with whatever
// texture the last pass left bound (after a selection pass, a tile's), and an
// untextured mesh would be drawn through it.
void untextured() {
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace

void drawActors(const Stage& stage) {
    untextured();
    for (const auto& bunny : stage.bunnies)
        bunny->draw();
    for (const auto& enemy : stage.enemies)
        enemy->draw();
}

void drawBonuses(const Stage& stage) {
    untextured();
    for (const auto& object : stage.bonuses)
        object->draw();
}

void drawTrees(const Stage& stage) {
    // A tree costs its whole vertex work even where none of it reaches the
    // screen, so one whose box lies wholly out of view is passed over: most
    // are once the camera's flight has come down close to the board.
    float projection[16];
    float modelView[16];
    float clip[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    multiplyMatrix(projection, modelView, clip);
    for (const auto& tree : stage.trees) {
        if (boxOutsideView(clip, tree->position + tree->boundsMin,
                           tree->position + tree->boundsMax))
            continue;
        glPushMatrix();
        glTranslatef(tree->position.x, tree->position.y, tree->position.z);
        glCallList(tree->treeList);
        glPopMatrix();
    }
}

void drawBoard(const Stage& stage, int renderMode) {
    drawTiles(stage, renderMode);
    glLoadName(SceneryPickName);
    drawFixedObjects(stage);
    drawBonuses(stage);
    // A tree is some 9000 triangles, which a selection pass transforms on the
    // processor; a click on one picks nothing a handler uses (tiles come first
    // and win), so picking leaves the trees out and stays within its budget.
    if (renderMode != GL_SELECT)
        drawTrees(stage);
}

namespace {

// The ground's corners, x, y, z each: a square of side 3 * xSize, 0.1 below
// the tiles, in the order its texture coordinates (0, 0), (0, 1), (1, 1),
// (1, 0) go with.
void groundCorners(const Stage& stage, float corners[12]) {
    const float half = 1.5f * static_cast<float>(stage.description.xSize);
    constexpr float Depth = -0.1f;
    const float xz[4][2] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
    for (int k = 0; k < 4; ++k) {
        corners[3 * k] = xz[k][0];
        corners[3 * k + 1] = Depth;
        corners[3 * k + 2] = xz[k][1];
    }
}

} // namespace

void buildGrassList(const Stage& stage) {
    if (grassList)
        glDeleteLists(grassList, 1);
    const GLuint texture = stage.registry->findTexture(ContentNames::GrassCartoon)->textureId;
    float corners[12];
    groundCorners(stage, corners);
    constexpr float TexCoords[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

    // Uploaded now: inside the list the upload would be recorded, not made.
    prepareTexture(texture);
    grassList = glGenLists(1);
    ++groundGeneration;
    glNewList(grassList, GL_COMPILE);
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_QUADS);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int k = 0; k < 4; ++k) {
        glTexCoord2fv(TexCoords[k]);
        glVertex3fv(corners + 3 * k);
    }
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glPopMatrix();
    glEndList();
}

void drawGroundForPicking(const Stage& stage) {
    float corners[12];
    groundCorners(stage, corners);
    drawVertexArray(GL_QUADS, corners, 0, nullptr, 4);
}
