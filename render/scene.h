#pragma once

class Stage;

// Multiplies the current matrix by the in-game perspective for a window of
// the given size (render/camera.h).
void multiplyStageProjection(int windowWidth, int windowHeight);

// The 3D part of an in-game frame, after the shell has set the perspective
// projection and an identity model-view: the camera's view, the light fixed in
// the world, the board, the bunnies, the enemies, and the ground last.
// renderMode is what glGetIntegerv(GL_RENDER_MODE) gives; picking passes
// GL_SELECT and reads the tile names back.
void drawScene(const Stage& stage, int renderMode);
