#include "tests/support/game_window.h"

#include "shell/application.h"

void openGameWindow() {
    int argc = 1;
    char name[] = "burrowbound";
    char* argv[] = {name, nullptr};
    initWindow(&argc, argv);
    loadGame();
}
