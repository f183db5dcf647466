#pragma once

// True when the game should open straight on stage 1: the first argument is
// exactly "-g". Anything that merely starts with it, or spells it in upper
// case, leaves the game at the title; later arguments are ignored.
bool startsOnFirstStage(int argc, const char* const* argv);
