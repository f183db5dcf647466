/*
 * Builds the GameState on first request; release deletes it, so a later request builds a fresh
 * default one.
 */
#include "shell/game_state.h"

GameState* GameState::theInstance = nullptr;

GameState* GameState::instance() {
    if (theInstance == nullptr)
        theInstance = new GameState();
    return theInstance;
}

void GameState::release() {
    delete theInstance;
    theInstance = nullptr;
}
