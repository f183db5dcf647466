/*
 * Draws the in-game 3D frame. drawScene either starts from the kept scenery copy and draws only
 * the bonuses and, where needed, the actors over it, or draws the board, actors and ground in
 * full.
 */
#include "render/scene.h"

#include "render/board.h"
#include "render/camera.h"
#include "render/scenery_cache.h"
#include "stage/stage.h"

#include <GL/glew.h>
#include <GL/glu.h>

void multiplyStageProjection(int windowWidth, int windowHeight) {
    gluPerspective(StageFieldOfView, static_cast<double>(windowWidth) / windowHeight,
                   StageNearPlane, StageFarPlane);
}

void drawScene(const Stage& stage, int renderMode) {
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_LIGHTING);
    // Multiplies into the identity model-view the caller set up.
    gluLookAt(camera.eye.x, camera.eye.y, camera.eye.z, camera.centre.x, camera.centre.y,
              camera.centre.z, camera.up.x, camera.up.y, camera.up.z);
    // Set after the view transform, so the light stays put in the world.
    glMatrixMode(GL_MODELVIEW);
    glLightfv(GL_LIGHT0, GL_POSITION, LightPosition);

    // Picking needs tile names written during drawing, so GL_SELECT always draws in full.
    if (renderMode == GL_RENDER && copyKeptScenery(stage)) {
        glPushMatrix();
        drawBonuses(stage);
        // Actors already drawn into the copy would otherwise be drawn twice.
        if (!keptSceneryHoldsActors())
            drawActors(stage);
        glPopMatrix();
        return;
    }

    glPushMatrix();
    drawBoard(stage, renderMode);
    drawActors(stage);
    glPopMatrix();

    if (renderMode == GL_SELECT)
        drawGroundForPicking(stage);
    else
        glCallList(grassList);
}
