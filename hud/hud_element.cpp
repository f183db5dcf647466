/*
 * Builds HUD elements from window-fraction rectangles. Textured ones look their texture up in the
 * asset registry when built, and text ones copy their binding onto the heap.
 */
#include "hud/hud_element.h"

#include "assets/asset_registry.h"

TextureRef textureRefNamed(const char* name) {
    Texture* texture = assetRegistry->findTexture(name);
    // The GL name is kept beside the texture, so drawing and picking need no further lookup.
    return {texture, texture->textureId};
}

bool picksTexture(std::uint32_t pickName, const char* textureName) {
    // The texture is looked up again on every call rather than kept.
    return pickName == assetRegistry->findTexture(textureName)->textureId;
}

HUDElement::HUDElement(float px, float py, float pz, float leftX, float topY, float rightX,
                       float bottomY)
    : position(px, py, pz), topLeft(leftX, topY, 0.0f), bottomRight(rightX, bottomY, 0.0f) {}

// A textured element ignores its position, so it is fixed at the origin with z = 0.
HUDTextureElement::HUDTextureElement(float leftX, float topY, float rightX, float bottomY,
                                     const char* textureName)
    : HUDElement(0.0f, 0.0f, 0.0f, leftX, topY, rightX, bottomY),
      textureRef(std::make_unique<TextureRef>(textureRefNamed(textureName))) {}

HUDTextElement::HUDTextElement(TextBinding binding, float px, float py, float pz, float r, float g,
                               float b, float leftX, float topY, float rightX, float bottomY,
                               HudFont font)
    : HUDElement(px, py, pz, leftX, topY, rightX, bottomY),
      binding(std::make_unique<TextBinding>(binding)), font(font), colour(r, g, b) {}
