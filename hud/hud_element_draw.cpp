#include "assets/texture_first_use.h"
#include "hud/draw_string.h"
#include "hud/hud_element.h"
#include "render/framebuffer_calls.h"
#include "render/matrix.h"
#include "render/vertex_arrays.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <string>

// A large element's picture, minified with trilinear filtering and blended,
// is most of the HUD's cost on a software rasteriser: the game-over panel
// alone took some 3 ms of a core a frame, as much again as the rest of the
// frame's HUD. Yet an element's picture and its place in the window stay put
// for as long as a view is shown, so the filtering is done once: the element
// is drawn as it would be, unblended, into a framebuffer, its fragments are
// kept in a texture of one texel a pixel, and each frame draws them back with
// nearest filtering, blended and depth-tested as the element itself would be.
// The fragments are the same, so the picture is.

namespace {

constexpr float TexCoords[] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};

// The framebuffer elements are resolved in, shared by all of them and kept
// for the next.
struct ResolveTarget {
    // Where the driver's framebuffer cannot take the colour, every element
    // filters its own picture every frame, as it does without framebuffer
    // objects and separate framebuffers to draw and to read (OpenGL 3.0's, or
    // EXT_framebuffer_object with EXT_framebuffer_blit).
    bool unavailable = false;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLint width = 0;
    GLint height = 0;
};

ResolveTarget target;

// The best entry points the driver offers; null without any.
const FramebufferCalls* calls() {
    return framebufferCalls(offeredFramebufferEntryPoints());
}

void releaseTarget() {
    if (target.framebuffer)
        calls()->deleteFramebuffers(1, &target.framebuffer);
    if (target.colour)
        calls()->deleteRenderbuffers(1, &target.colour);
    target.framebuffer = 0;
    target.colour = 0;
}

// The framebuffers bound for drawing and reading, put back on destruction.
class BoundFramebuffers {
public:
    BoundFramebuffers() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    }
    ~BoundFramebuffers() {
        calls()->bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawn));
        calls()->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
    }
    BoundFramebuffers(const BoundFramebuffers&) = delete;
    BoundFramebuffers& operator=(const BoundFramebuffers&) = delete;

private:
    GLint drawn = 0;
    GLint read = 0;
};

// Makes the target width x height; false when it cannot be.
bool sizeTarget(GLint width, GLint height) {
    // The entry points are there only once GLEW has looked for them.
    if (target.unavailable || !calls())
        return false;
    if (target.framebuffer && target.width == width && target.height == height)
        return true;
    releaseTarget();
    calls()->genFramebuffers(1, &target.framebuffer);
    calls()->genRenderbuffers(1, &target.colour);
    calls()->bindRenderbuffer(GL_RENDERBUFFER, target.colour);
    calls()->renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    calls()->bindRenderbuffer(GL_RENDERBUFFER, 0);
    bool complete = false;
    {
        const BoundFramebuffers bound;
        calls()->bindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        calls()->framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                         target.colour);
        complete = calls()->checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    target.width = width;
    target.height = height;
    if (!complete) {
        releaseTarget();
        target.unavailable = true;
    }
    return complete;
}

// The element's corners in drawing order, x, y, z each: bottom-left, top-left,
// top-right, bottom-right of the rectangle as given.
void cornersOf(const HUDElement& element, float corners[12]) {
    const float xy[4][2] = {{element.topLeft.x, element.bottomRight.y},
                            {element.topLeft.x, element.topLeft.y},
                            {element.bottomRight.x, element.topLeft.y},
                            {element.bottomRight.x, element.bottomRight.y}};
    for (int k = 0; k < 4; ++k) {
        corners[3 * k] = xy[k][0];
        corners[3 * k + 1] = xy[k][1];
        corners[3 * k + 2] = 0.0f;
    }
}

// Window x and y of a point, and the clip w its attributes are divided by.
struct WindowPoint {
    float x;
    float y;
    float w;
};

WindowPoint windowPoint(const float mvp[16], const GLint viewport[4], const float* point) {
    float clip[4];
    for (int row = 0; row < 4; ++row) {
        clip[row] =
            mvp[row] * point[0] + mvp[4 + row] * point[1] + mvp[8 + row] * point[2] + mvp[12 + row];
    }
    return {static_cast<float>(viewport[0]) + (clip[0] / clip[3] + 1.0f) * 0.5f * viewport[2],
            static_cast<float>(viewport[1]) + (clip[1] / clip[3] + 1.0f) * 0.5f * viewport[3],
            clip[3]};
}

// What the element would be resolved under now and the window pixels it
// would take; false when its rectangle does not lie square in the window, so
// that a texel a pixel would not show it, or lies out of the viewport.
bool placeNow(const HUDTextureElement& element, const float corners[12], ResolvedPicture& now) {
    GLfloat projection[16];
    GLfloat modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    float mvp[16];
    multiplyMatrix(projection, modelView, mvp);
    glGetIntegerv(GL_VIEWPORT, now.viewport);
    WindowPoint p[4];
    for (int k = 0; k < 4; ++k)
        p[k] = windowPoint(mvp, now.viewport, &corners[3 * k]);
    constexpr float Slack = 1e-3f;
    const bool square = std::fabs(p[0].x - p[1].x) < Slack && std::fabs(p[2].x - p[3].x) < Slack &&
                        std::fabs(p[1].y - p[2].y) < Slack && std::fabs(p[0].y - p[3].y) < Slack &&
                        p[0].w > 0.0f && p[0].w == p[1].w && p[0].w == p[2].w && p[0].w == p[3].w;
    // The driver takes the edge through a pixel's centre by another rule in a
    // framebuffer object than in the window, so such an element is drawn
    // from its picture every frame.
    auto throughCentre = [](float windowCoordinate) {
        constexpr float SubpixelStep = 1.0f / 256.0f;
        return std::fabs(windowCoordinate - std::floor(windowCoordinate) - 0.5f) < SubpixelStep;
    };
    if (!square || throughCentre(p[0].x) || throughCentre(p[2].x) || throughCentre(p[1].y) ||
        throughCentre(p[0].y))
        return false;
    now.source = element.textureRef->glName;
    now.corners[0] = p[0].x;
    now.corners[1] = p[2].x;
    now.corners[2] = p[1].y;
    now.corners[3] = p[0].y;
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    now.textureMode = mode;
    now.lit = glIsEnabled(GL_LIGHTING) == GL_TRUE;
    // A pixel more on every side than the corners reach, within the viewport:
    // the rasteriser decides which pixels an edge takes, not this reckoning.
    auto span = [](float a, float b, GLint from, GLint size, int& first, int& count) {
        first = std::max(from, static_cast<int>(std::floor(std::min(a, b))) - 1);
        const int end = std::min(from + size, static_cast<int>(std::ceil(std::max(a, b))) + 1);
        count = end - first;
    };
    span(now.corners[0], now.corners[1], now.viewport[0], now.viewport[2], now.left, now.width);
    span(now.corners[2], now.corners[3], now.viewport[1], now.viewport[3], now.bottom, now.height);
    return now.width > 0 && now.height > 0;
}

bool sameResolve(const ResolvedPicture& a, const ResolvedPicture& b) {
    return a.source == b.source && std::equal(a.corners, a.corners + 4, b.corners) &&
           std::equal(a.viewport, a.viewport + 4, b.viewport) && a.textureMode == b.textureMode &&
           a.lit == b.lit;
}

// Draws the element's fragments, unblended, into the target and keeps those
// of its pixels in now.texture, its first row the window's top row. The
// target is drawn upside down: the driver keeps a window's rows top to bottom
// and a framebuffer object's bottom to top, so upside down the rasteriser
// meets the very window positions, sample points and mipmap levels it meets
// drawing the element into a window that the viewport fills, as the game's
// does.
bool resolve(const float corners[12], ResolvedPicture& now) {
    const GLint* viewport = now.viewport;
    const GLint height = 2 * viewport[1] + viewport[3];
    if (!sizeTarget(viewport[0] + viewport[2], height))
        return false;
    {
        const BoundFramebuffers bound;
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
        calls()->bindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        for (GLenum test : {GL_BLEND, GL_DEPTH_TEST, GL_ALPHA_TEST, GL_STENCIL_TEST,
                            GL_SCISSOR_TEST, GL_CULL_FACE})
            glDisable(test);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Clip y turned over, exactly: its row of the projection negated.
        GLfloat upsideDown[16];
        glGetFloatv(GL_PROJECTION_MATRIX, upsideDown);
        for (int column = 0; column < 4; ++column)
            upsideDown[4 * column + 1] = -upsideDown[4 * column + 1];
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadMatrixf(upsideDown);
        glMatrixMode(GL_MODELVIEW);
        drawVertexArray(GL_POLYGON, corners, 0, TexCoords, 4);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);

        if (!now.texture)
            glGenTextures(1, &now.texture);
        glBindTexture(GL_TEXTURE_2D, now.texture);
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, now.left, height - now.bottom - now.height,
                         now.width, now.height, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPopAttrib();
    }
    return true;
}

// Draws the kept fragments over the element's rectangle, each pixel's centre
// in the texel kept for that pixel.
void drawResolved(const float corners[12], const ResolvedPicture& resolved) {
    auto s = [&](float windowX) { return (windowX - resolved.left) / resolved.width; };
    auto t = [&](float windowY) {
        return (resolved.bottom + resolved.height - windowY) / resolved.height;
    };
    const float left = resolved.corners[0];
    const float right = resolved.corners[1];
    const float top = resolved.corners[2];
    const float bottom = resolved.corners[3];
    const float texCoords[] = {s(left),  t(bottom), s(left),  t(top),
                               s(right), t(top),    s(right), t(bottom)};
    glBindTexture(GL_TEXTURE_2D, resolved.texture);
    // The texel is the fragment already: neither the colour nor the light
    // may act on it a second time.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    drawVertexArray(GL_POLYGON, corners, 0, texCoords, 4);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, resolved.textureMode);
}

} // namespace

HUDTextureElement::~HUDTextureElement() {
    if (resolved.texture)
        glDeleteTextures(1, &resolved.texture);
}

void HUDTextureElement::draw(int renderMode) {
    if (!visible)
        return;
    glPushMatrix();
    if (renderMode == GL_SELECT)
        glLoadName(textureRef->glName);
    bindTexture(textureRef->glName);
    glColor3f(1.0f, 1.0f, 1.0f);
    // The picture shows as it is, its transparent parts too, whatever
    // texture environment the stage left: a textured mesh leaves decal, which
    // would draw transparent texels opaque, in the colour given here.
    GLint sceneMode = GL_MODULATE;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &sceneMode);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Texture x follows the given corners, so a right-to-left rectangle shows
    // its picture mirrored.
    float corners[12];
    cornersOf(*this, corners);
    ResolvedPicture now;
    now.texture = resolved.texture;
    const bool resolvable =
        renderMode == GL_RENDER && glIsEnabled(GL_TEXTURE_2D) && placeNow(*this, corners, now);
    if (resolvable && ((resolved.texture && sameResolve(now, resolved)) || resolve(corners, now))) {
        resolved = now;
        drawResolved(corners, resolved);
    } else {
        drawVertexArray(GL_POLYGON, corners, 0, TexCoords, 4);
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, sceneMode);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
}

void HUDTextElement::draw(int) {
    if (!visible || binding == nullptr || binding->value == nullptr)
        return;
    glPushMatrix();
    // Bitmap text is textured like any fragment while texturing is on: with
    // no texture bound it shows its colour, whatever the stage left bound (a
    // textured bonus leaves its picture).
    glBindTexture(GL_TEXTURE_2D, 0);
    glColor3f(colour.x, colour.y, colour.z);
    const std::string text = formatter(*binding);
    drawString(font, text.c_str(), position.x, position.y, position.z);
    glPopMatrix();
}
