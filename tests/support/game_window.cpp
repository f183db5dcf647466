/*
 * Waits for a display, then opens the game window and loads content through the shell's own
 * functions.
 */
#include "tests/support/game_window.h"

#include "shell/application.h"
#include "tests/support/gl_context.h"

void openGameWindow() {
    int argc = 1;
    char name[] = "burrowbound";
    char* argv[] = {name, nullptr};
    waitForDisplay();
    initWindow(&argc, argv);
    loadGame();
}
