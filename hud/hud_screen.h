#pragma once

#include "hud/hud_element.h"

#include <cstddef>
#include <memory>
#include <vector>

// One screen's elements, in the order they were added. With the depth test at
// GL_LESS and every textured element at one depth, the element drawn first is
// the one seen where elements overlap, and the first hit record of a pick
// names it too: so the element added first wins, and backgrounds come last.
struct HUDScreen {
    std::vector<std::unique_ptr<HUDElement>> elements;
    // Nothing hides a whole screen; visibility is per element.
    bool visible = true;
};

// Draws every element in list order when the screen is visible.
void drawScreen(HUDScreen& screen, int renderMode);
// Appends element; the screen takes ownership.
void addElement(HUDScreen& screen, HUDElement* element);
// The element at index, or null when index is past the end.
HUDElement* elementAt(const HUDScreen& screen, std::size_t index);
// Deletes every element, then the screen. A null screen is ignored.
void deleteScreen(HUDScreen* screen);
