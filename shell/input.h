#pragma once

#include <cstdint>

// GLUT input callbacks and the click handlers of each screen. Every left or
// right press is first resolved to one pick name; a handler recognises a
// button by comparing that name with the GL name of the button's texture.
// Keys act only in the InGame screen.
void keyboard(unsigned char key, int x, int y);
void keyboardUp(unsigned char key, int x, int y);
void special(int key, int x, int y);
void mouse(int button, int state, int x, int y);

// A name that matches none of a handler's buttons does nothing.
void onTitleClick(std::uint32_t name);
void onHowToPlay1Click(std::uint32_t name);
void onHowToPlay2Click(std::uint32_t name);
void onHowToPlay3Click(std::uint32_t name);
void onStageSelectClick(std::uint32_t name);
void onCreditsClick(std::uint32_t name);
// Dispatches by play mode: editing, running, menu or game over.
void onInGameClick(std::uint32_t name);
void onRunningClick(std::uint32_t name);
void onMenuClick(std::uint32_t name);
void onGameOverClick(std::uint32_t name);

// Opens the stage selection on stage 1: only the first picture is shown.
void enterStageSelect();

// The GLUT number of the last mouse button seen, press or release; the right
// button (2) until the first event.
extern int lastMouseButton;
// The last left press in the game, in pixels, y counted from the bottom
// (window height - y - 1).
extern float lastPressX;
extern float lastPressY;
