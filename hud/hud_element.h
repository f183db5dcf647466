#pragma once

#include "hud/text_format.h"
#include "render/vector3.h"

#include <cstdint>
#include <memory>

struct Texture;

// HUD coordinates are window fractions: x from 0 (left) to 1 (right), y from 0
// (bottom) to 1 (top), drawn under gluOrtho2D(0, 1, 0, 1) with the model-view
// matrix at identity. Textured elements lie at z = 0, text at z = 0.1, so text
// passes the depth test over any textured element.
class HUDElement {
public:
    // position: where text starts (ignored by textured elements); topLeft and
    // bottomRight: the corners drawn with texture coordinates (0, 1) and (1, 0).
    // A rectangle given right-to-left (leftX > rightX) is drawn mirrored.
    HUDElement(float px, float py, float pz, float leftX, float topY, float rightX, float bottomY);
    virtual ~HUDElement() = default;

    // renderMode is the GL render mode the display read (GL_RENDER or
    // GL_SELECT). An invisible element draws nothing, so it cannot be picked.
    virtual void draw(int renderMode) = 0;

    bool visible = true;
    Vector3 position;
    Vector3 topLeft;
    Vector3 bottomRight;
};

// The picture a textured element shows. Drawing and picking use glName only;
// code that swaps a button's look overwrites both fields together.
struct TextureRef {
    const Texture* texture = nullptr;
    unsigned glName = 0;
};

// The texture registered under name, with its GL name; an unknown name ends
// the program with the registry's fatal message.
TextureRef textureRefNamed(const char* name);

// Whether pickName is the GL name of the texture registered under
// textureName: how a click handler recognises a button.
bool picksTexture(std::uint32_t pickName, const char* textureName);

// The fragments a textured element's picture gave in the window, kept one
// texel a pixel so that later frames need not filter the picture again, with
// what they depend on. The GL back-end fills it and draws from it.
struct ResolvedPicture {
    // The texture of the fragments, 0 while none are kept.
    unsigned texture = 0;
    // The GL name of the picture it was resolved from.
    unsigned source = 0;
    // Where the corners fell: the window x of the left and right corners as
    // given, then the window y of the top and bottom ones.
    float corners[4] = {};
    int viewport[4] = {};
    // The texture environment's mode and whether lighting was on.
    int textureMode = 0;
    bool lit = false;
    // The window pixels the texture holds: the first column and row, and how
    // many of each.
    int left = 0;
    int bottom = 0;
    int width = 0;
    int height = 0;
};

// A textured rectangle. In the selection pass it loads its texture's GL name as
// the pick name, which is how the click handlers recognise buttons.
class HUDTextureElement : public HUDElement {
public:
    // Looks textureName up in the asset registry, so an unknown name ends the
    // program with the registry's fatal message.
    HUDTextureElement(float leftX, float topY, float rightX, float bottomY,
                      const char* textureName);
    // Deletes the kept fragments' texture: the GL back-end needs the context
    // still current, as it is on the quit path.
    ~HUDTextureElement() override;
    void draw(int renderMode) override;

    std::unique_ptr<TextureRef> textureRef;
    ResolvedPicture resolved;
};

// The bitmap fonts the HUD draws with; the GL side maps them to GLUT's.
enum class HudFont { TimesRoman24, Helvetica12, Helvetica18 };

// One line of bitmap text, formatted from its binding at every draw, so a text
// bound to a live variable always shows its current value. A text whose value
// is still null is not drawn. Text loads no pick name.
class HUDTextElement : public HUDElement {
public:
    HUDTextElement(TextBinding binding, float px, float py, float pz, float r, float g, float b,
                   float leftX, float topY, float rightX, float bottomY, HudFont font);
    void draw(int renderMode) override;

    std::unique_ptr<TextBinding> binding;
    HudFont font;
    Vector3 colour;
    Formatter formatter = formatString;
};
