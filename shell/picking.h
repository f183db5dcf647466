#pragma once

#include <cstddef>
#include <cstdint>

// A mouse press is resolved by drawing again in GL selection mode through a
// one-pixel region under the cursor; the names loaded while drawing tell what
// lies there. Names: 0 for nothing in particular, a textured HUD element's GL
// texture name, 500 for any stage object after the tiles, 1000 + tileKey for
// a floor tile.

// Room for ten hit records of one name each (count, two depths, the name).
constexpr std::size_t SelectionBufferSize = 40;

// Opens the selection pass and draws into it; x and y are GLUT mouse
// coordinates (pixels, origin top-left). The stage is drawn when the game is
// on and the cursor is right of the control panel (the left fifth of the
// window), unless the in-game menu or the game-over panel is up; otherwise
// the HUD of the current screen is.
void pick(int x, int y);

// Closes the pass: pops the projection pushed by pick and returns the hit
// count, negative when the records overflowed the buffer.
int endPick();

// The name the click handlers use, read from the selection buffer of the last
// pick.
std::uint32_t pickedName(int hitCount);

// The same from any record buffer: the first name of the first of at most
// hitCount records whose first name is not 0, or 0 when none qualifies or the
// count is 0 or negative. Depths are not used: what was drawn first wins. A
// record that would run past capacity ends the walk.
std::uint32_t pickedName(const std::uint32_t* records, std::size_t capacity, int hitCount);
