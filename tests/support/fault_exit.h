#pragma once

// Makes a reported content fault end the process with its status, as the
// game's shell does, for death tests of the messages and statuses the game
// ends with.
void exitOnFaults();
