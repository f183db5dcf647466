#include "shell/picking.h"

#include "hud/screen_layouts.h"
#include "render/scene.h"
#include "shell/application.h"
#include "shell/game_state.h"

#include <GL/glu.h>

#include <algorithm>
#include <iterator>

namespace {

GLuint selectionBuffer[SelectionBufferSize];

// The stage lies under the cursor only right of the control panel, and only
// while neither the in-game menu nor the game-over panel covers it.
bool stageLayerUnder(int x) {
    const GameState* state = GameState::instance();
    return state->screen == Screen::InGame && x > ControlPanelRight * windowWidth &&
           state->playMode != PlayMode::Menu && state->playMode != PlayMode::GameOver;
}

} // namespace

void pick(int x, int y) {
    std::fill(std::begin(selectionBuffer), std::end(selectionBuffer), 0u);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);

    glSelectBuffer(SelectionBufferSize, selectionBuffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(0);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // GLUT counts y from the top, GL from the bottom.
    gluPickMatrix(x, viewport[3] - y, 1.0, 1.0, viewport);

    const bool stageLayer = stageLayerUnder(x);
    if (stageLayer)
        multiplyStageProjection(windowWidth, windowHeight);
    else
        gluOrtho2D(0, 1, 0, 1);

    if (GameState::instance()->screen != Screen::InGame) {
        display();
        return;
    }
    // Both in-game passes start from the identity, as in the display; the
    // model-view matrix is left as it was found.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (stageLayer)
        drawScene(*currentStage, GL_SELECT);
    else
        drawInGameHud(GL_SELECT);
    glPopMatrix();
}

int endPick() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glFlush();
    return glRenderMode(GL_RENDER);
}

std::uint32_t pickedName(int hitCount) {
    return pickedName(selectionBuffer, SelectionBufferSize, hitCount);
}
