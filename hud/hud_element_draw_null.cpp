#include "hud/hud_element.h"

// Without a window nothing is drawn; the elements' state is all there is.
HUDTextureElement::~HUDTextureElement() = default;
void HUDTextureElement::draw(int) {}
void HUDTextElement::draw(int) {}
