#include "render/scenery_cache.h"

#include "render/board.h"
#include "render/framebuffer_calls.h"
#include "stage/stage.h"

#include <GL/glew.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace {

bool cacheEnabled = true;
bool actorsStill = false;

// Frames from the kept scenery after which the frames drawn whole before them
// are surely rasterised and their memory freed.
constexpr int FramesBeforeGivingBack = 3;

// Where an actor stands and how it is drawn: its place, its turn and its
// mesh (a caught bunny changes its own).
struct ActorPose {
    std::array<float, 3> position{};
    std::array<float, 16> orientation{};
    const Mesh* mesh = nullptr;

    bool operator==(const ActorPose& other) const {
        return position == other.position && orientation == other.orientation && mesh == other.mesh;
    }
};

// What the fixed scenery's picture depends on: the stage, its ground, the
// view, the clear colour and each tile's texture, column by column (an arrow
// shows in its tile's); and, while the actors stand still and are kept with
// it, each actor's pose.
struct SceneryView {
    const Stage* stage = nullptr;
    unsigned int ground = 0;
    std::array<GLfloat, 16> projection{};
    std::array<GLfloat, 16> modelView{};
    std::array<GLint, 4> viewport{};
    std::array<GLfloat, 4> clearColour{};
    std::vector<unsigned int> tileTextures;
    bool withActors = false;
    std::vector<ActorPose> actors;

    bool operator==(const SceneryView& other) const {
        return stage == other.stage && ground == other.ground && projection == other.projection &&
               modelView == other.modelView && viewport == other.viewport &&
               clearColour == other.clearColour && tileTextures == other.tileTextures &&
               withActors == other.withActors && actors == other.actors;
    }
};

template <typename List> void notePoses(const List& actors, std::vector<ActorPose>& poses) {
    for (const auto& actor : actors) {
        ActorPose pose;
        pose.position = {actor->position.x, actor->position.y, actor->position.z};
        std::copy(std::begin(actor->orientation), std::end(actor->orientation),
                  pose.orientation.begin());
        pose.mesh = actor->mesh;
        poses.push_back(pose);
    }
}

SceneryView viewNow(const Stage& stage) {
    SceneryView now;
    now.stage = &stage;
    now.ground = groundGeneration;
    glGetFloatv(GL_PROJECTION_MATRIX, now.projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, now.modelView.data());
    glGetIntegerv(GL_VIEWPORT, now.viewport.data());
    glGetFloatv(GL_COLOR_CLEAR_VALUE, now.clearColour.data());
    for (const auto& column : stage.tiles) {
        for (const Tile& tile : column)
            now.tileTextures.push_back(tile.texture);
    }
    now.withActors = actorsStill;
    if (actorsStill) {
        notePoses(stage.bunnies, now.actors);
        notePoses(stage.enemies, now.actors);
    }
    return now;
}

// The fixed scenery is drawn, in the order a whole frame draws it, into a
// framebuffer of its own, colour and depth, and each frame starts from a copy
// of it; the bonuses and the actors, which come after it in a whole frame
// too, are drawn anew over it. So the picture is the one drawing it all gives
// (within a level of colour where the driver rounds differently).
struct SceneryCache {
    // Chosen at the first frame, from what the driver offers unless a test
    // asked for entry points of its own.
    bool chosen = false;
    const FramebufferCalls* calls = nullptr;
    // Without framebuffer objects, or when the window's depth buffer cannot
    // take a copy, every frame draws everything.
    bool unavailable = false;
    GLuint framebuffer = 0;
    // A texture: a renderbuffer cannot be given the window's byte order.
    GLuint colour = 0;
    GLuint depth = 0;
    GLint width = 0;
    GLint height = 0;
    // What a copy takes along: colour and depth, and the stencil too where the
    // window's depth buffer packs one with it, so that the whole buffer is
    // copied (nothing draws into the stencil).
    GLbitfield copied = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    // Whether the framebuffer holds the picture of the view last seen.
    bool drawn = false;
    // Frames started from the copy since it was drawn.
    int framesFromCopy = 0;
    SceneryView seen;
};

SceneryCache cache;

// The depth format of the window's buffer: a copy of depth needs the same
// format on both sides.
GLenum windowDepthFormat() {
    GLint depthBits = 0;
    GLint stencilBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (stencilBits > 0)
        return depthBits == 32 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH24_STENCIL8;
    switch (depthBits) {
    case 16:
        return GL_DEPTH_COMPONENT16;
    case 32:
        return GL_DEPTH_COMPONENT32;
    default:
        return GL_DEPTH_COMPONENT24;
    }
}

void releaseFramebuffer() {
    if (cache.calls) {
        if (cache.framebuffer)
            cache.calls->deleteFramebuffers(1, &cache.framebuffer);
        if (cache.depth)
            cache.calls->deleteRenderbuffers(1, &cache.depth);
    }
    if (cache.colour)
        glDeleteTextures(1, &cache.colour);
    cache.framebuffer = 0;
    cache.colour = 0;
    cache.depth = 0;
    cache.drawn = false;
}

// Makes the framebuffer the size of the viewport; false when it cannot be.
//
// Its colour is a texture, and content binds texture names it chooses itself
// (the textures list's numbers, and any number an OBJ mesh's usemtl line
// gives). glGenTextures never hands out a name in use, and every name content
// can bind is made a texture object at start-up: the list's when the list is
// read (awaitFirstUse), a mesh's usemtl number when its display list is
// compiled (compileDisplayList). This runs at the first in-game frame at the
// earliest, so the name it gets is one no content names.
bool sizeFramebuffer(const FramebufferCalls& calls, GLint width, GLint height) {
    if (cache.framebuffer && cache.width == width && cache.height == height)
        return true;
    releaseFramebuffer();
    const GLenum depthFormat = windowDepthFormat();
    const bool withStencil =
        depthFormat == GL_DEPTH24_STENCIL8 || depthFormat == GL_DEPTH32F_STENCIL8;
    if (withStencil && !calls.packedDepthStencil)
        return false;
    calls.genFramebuffers(1, &cache.framebuffer);
    glGenTextures(1, &cache.colour);
    calls.genRenderbuffers(1, &cache.depth);
    calls.bindFramebuffer(GL_FRAMEBUFFER, cache.framebuffer);
    // Colour in the byte order of window buffers (blue, green, red, alpha),
    // which an unsized format given such pixels takes: with the same order on
    // both sides the software rasteriser copies colour as plain memory too.
    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glBindTexture(GL_TEXTURE_2D, cache.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    calls.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cache.colour,
                               0);
    calls.bindRenderbuffer(GL_RENDERBUFFER, cache.depth);
    calls.renderbufferStorage(GL_RENDERBUFFER, depthFormat, width, height);
    calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  cache.depth);
    if (withStencil)
        calls.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      cache.depth);
    calls.bindRenderbuffer(GL_RENDERBUFFER, 0);
    const bool complete = calls.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    calls.bindFramebuffer(GL_FRAMEBUFFER, 0);
    cache.width = width;
    cache.height = height;
    cache.copied =
        GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (withStencil ? GL_STENCIL_BUFFER_BIT : 0);
    if (!complete)
        releaseFramebuffer();
    // A format the driver refused leaves its error behind; it is answered here.
    while (glGetError() != GL_NO_ERROR) {
    }
    return complete;
}

// Whether the stage is seen as in the frame before: the same view, the same
// tiles. Takes note of what is seen now either way.
bool cacheMatches(const Stage& stage) {
    SceneryView now = viewNow(stage);
    const bool same = now == cache.seen;
    cache.seen = std::move(now);
    return same;
}

// Draws the fixed scenery into the framebuffer, upside down. The driver keeps
// a window's rows top to bottom and a framebuffer object's bottom to top, so
// a copy from one to the other the same way up turns every row over, which
// the software rasteriser does by drawing the copy pixel by pixel; a copy of
// an upside-down picture, turned over by the copy, is a straight copy of
// rows, which it makes with plain memory copies where both sides store
// pixels alike (about 3.5 ms of a core a frame less).
void drawUpsideDown(const FramebufferCalls& calls, const Stage& stage, GLint width, GLint height) {
    calls.bindFramebuffer(GL_FRAMEBUFFER, cache.framebuffer);
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glScalef(1.0f, -1.0f, 1.0f);
    glMultMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    // The mirror turns every triangle's winding over.
    GLint frontFace = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    glFrontFace(frontFace == GL_CCW ? GL_CW : GL_CCW);

    glPushMatrix();
    drawTiles(stage, GL_RENDER);
    drawFixedObjects(stage);
    drawTrees(stage);
    // As a whole frame draws them: after the trees, before the ground.
    if (cache.seen.withActors)
        drawActors(stage);
    glPopMatrix();
    glCallList(grassList);

    glFrontFace(static_cast<GLenum>(frontFace));
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    calls.bindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Frames drawn whole (a stage's first, every frame of the camera's flight)
// have the driver bin all of the scenery, the trees' leaf cards above all:
// about 17 MiB on the largest stage. The driver frees it once they are drawn,
// but the C library keeps freed memory for reuse instead of giving it back,
// and frames from the kept scenery need little of it; so once a view has
// held for a few frames, what is free goes back to the system.
void giveBackFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

const FramebufferCalls* chosenCalls() {
    if (!cache.chosen) {
        cache.chosen = true;
        cache.calls = framebufferCalls(offeredFramebufferEntryPoints());
    }
    return cache.calls;
}

} // namespace

bool copyKeptScenery(const Stage& stage) {
    if (!cacheEnabled || cache.unavailable)
        return false;
    const FramebufferCalls* calls = chosenCalls();
    if (!calls) {
        cache.unavailable = true;
        return false;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!sizeFramebuffer(*calls, viewport[2], viewport[3])) {
        cache.unavailable = true;
        return false;
    }
    if (!cacheMatches(stage)) {
        cache.drawn = false;
        return false;
    }
    if (!cache.drawn) {
        drawUpsideDown(*calls, stage, viewport[2], viewport[3]);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        cache.drawn = true;
        cache.framesFromCopy = 0;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    // Turned the right way up by the copy.
    calls->bindFramebuffer(GL_READ_FRAMEBUFFER, cache.framebuffer);
    calls->blitFramebuffer(0, 0, viewport[2], viewport[3], viewport[0], viewport[1] + viewport[3],
                           viewport[0] + viewport[2], viewport[1], cache.copied, GL_NEAREST);
    calls->bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        // The copy did nothing: this frame and every later one draw it all.
        releaseFramebuffer();
        cache.unavailable = true;
        return false;
    }
    if (cache.framesFromCopy < FramesBeforeGivingBack &&
        ++cache.framesFromCopy == FramesBeforeGivingBack)
        giveBackFreedMemory();
    return true;
}

bool keptSceneryHoldsActors() {
    return cache.drawn && cache.seen.withActors;
}

void keepStillActors(bool still) {
    actorsStill = still;
}

void setSceneryCache(bool enabled) {
    cacheEnabled = enabled;
    if (!enabled)
        cache.drawn = false;
}

void releaseSceneryCache() {
    releaseFramebuffer();
    // What was chosen stays chosen; all else starts again.
    SceneryCache fresh;
    fresh.chosen = cache.chosen;
    fresh.calls = cache.calls;
    cache = std::move(fresh);
}

void useFramebufferEntryPoints(FramebufferEntryPoints entryPoints) {
    releaseFramebuffer();
    cache = SceneryCache();
    cache.chosen = true;
    cache.calls = framebufferCalls(entryPoints);
}

unsigned int keptSceneryTexture() {
    return cache.colour;
}
