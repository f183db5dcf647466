#pragma once

// Opens the game's real window as the game itself does, under the program
// name "burrowbound", and loads the shipped content into it. The content is
// read from data/ relative to the working directory, which CTest sets to the
// project root. Needs a display.
void openGameWindow();
