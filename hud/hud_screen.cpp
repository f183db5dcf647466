/*
 * Owns a screen's elements through unique pointers. Drawing passes the render mode to each element
 * in list order, and deleting the screen destroys every element with it.
 */
#include "hud/hud_screen.h"

void drawScreen(HUDScreen& screen, int renderMode) {
    if (!screen.visible)
        return;
    for (const std::unique_ptr<HUDElement>& element : screen.elements)
        element->draw(renderMode);
}

void addElement(HUDScreen& screen, HUDElement* element) {
    screen.elements.emplace_back(element);
}

HUDElement* elementAt(const HUDScreen& screen, std::size_t index) {
    if (index >= screen.elements.size())
        return nullptr;
    return screen.elements[index].get();
}

void deleteScreen(HUDScreen* screen) {
    delete screen;
}
