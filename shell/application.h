#pragma once

// The process: the window, the fixed GL state, start-up loading, the 50 ms
// tick, the display dispatch and the quit path. Everything here runs on the
// GLUT thread; callbacks never overlap.

// The window size, 800 x 600 until the first reshape replaces it.
extern int windowWidth;
extern int windowHeight;

class Stage;

// The stage being played: built by startStage, deleted by unloadStage; null
// while no stage is loaded.
extern Stage* currentStage;

// The period of the game tick, the only clock of the game.
constexpr unsigned TickMilliseconds = 50;

// Steps 1 to 7 of start-up: window size, glutInit (which may remove GLUT's own
// options from argv), the window "Burrowbound" at (100, 100), the callbacks and
// the fixed GL state with light 0.
void initWindow(int* argc, char** argv);

// Starts reading the content lists and files and loading the sounds on a
// thread of their own, for loadGame to take, so that the work overlaps the
// window's opening; called first, before initWindow. Only files and OpenAL are
// touched there, never OpenGL, and nothing is printed: loadGame reports what
// was found at the places where it would have read it, in the same order. A
// process that ends before loadGame (exit, as GLUT does when it cannot open
// the window) waits for the thread and closes the sound device first.
void startLoading();

// Start-up from step 8: the registry, the shader profiles, the sound, the HUD
// screens and the music. Uses what startLoading read, when it ran.
void loadGame();
void display();
void reshape(int width, int height);
void timerTick(int value);
void startStage();
// The HUD over the stage: the in-game HUD, then the menu or the game-over
// panel by play mode. Measures the frame rate. Picking runs it alone with
// renderMode GL_SELECT.
void drawInGameHud(int renderMode);
void unloadStage();

// Releases everything and ends the process at once with status 0.
[[noreturn]] void quitGame();
