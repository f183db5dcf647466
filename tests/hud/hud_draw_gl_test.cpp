// Draws HUD screens into a real window and reads the pixels and the
// selection records back.
#include "hud/hud_screen.h"
#include "render/gl_capabilities.h"
#include "render/vertex_arrays.h"
#include "shell/picking.h"
#include "tests/hud/fixture_registry.h"
#include "tests/support/gl_context.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;
// Read-back pixels are compared with these exactly, which holds because the fixture textures are
// opaque and sampled with nearest filtering.
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Black{0, 0, 0};
// Window side in pixels; under the 0..1 projection one pixel spans 1/64, so column 10 covers x
// from 10/64 to 11/64.
constexpr int Size = 64;

class HudDrawing : public testing::Test {
protected:
    void SetUp() override {
        ensureGlContext();
        // Must come before the uploads, which bind the GL names this registry gives out: red 1,
        // green 2, red_blue 3, black 4.
        installFixtureRegistry({"red", "green", "red_blue", "black"});
        upload("red", {Red});
        upload("green", {Green});
        upload("red_blue", {Red, Blue});
        upload("black", {Black});
        glViewport(0, 0, Size, Size);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Maps element coordinates 0..1 onto the whole viewport with y upwards, so pixel (x, y)
        // samples the point ((x + 0.5) / 64, (y + 0.5) / 64).
        gluOrtho2D(0, 1, 0, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The game's fixed state: depth test at GL_LESS, texturing, blending.
        glEnable(GL_DEPTH_TEST);
        // GL_LESS rejects a fragment at the same depth as one already drawn, so of two quads drawn
        // at one depth the earlier stays visible.
        glDepthFunc(GL_LESS);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_LIGHTING);
        // A black background, so litPixels counts only what the HUD draws.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }

    // One row of opaque texels, left to right, under the fixture's GL name.
    static void upload(const char* name, const std::vector<Rgb>& row) {
        // Alpha is always 255, so blending with GL_SRC_ALPHA puts the texel colour on screen
        // unchanged.
        std::vector<unsigned char> texels;
        for (const Rgb& c : row)
            texels.insert(texels.end(),
                          {static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
                           static_cast<unsigned char>(c[2]), 255});
        glBindTexture(GL_TEXTURE_2D, fixtureGlName(name));
        // Nearest filtering in both directions gives exact colours and needs no mipmaps; with the
        // default minifying filter a texture without mipmap levels would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(row.size()), 1, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texels.data());
        // Unbound afterwards so no test starts with a fixture picture bound.
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    static void draw(HUDScreen& screen) {
        // Colour and depth are cleared first, so every draw starts on black with nothing in front
        // of it.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawScreen(screen, GL_RENDER);
        glFinish();
    }

    static Rgb pixel(int x, int y) {
        // The draw went to the back buffer and no buffer swap is made here.
        glReadBuffer(GL_BACK);
        unsigned char rgb[3] = {0, 0, 0};
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }

    // The pick name under pixel (x, y), y counted from the bottom.
    static std::uint32_t pickAt(HUDScreen& screen, int x, int y) {
        std::uint32_t buffer[SelectionBufferSize] = {};
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        glSelectBuffer(SelectionBufferSize, buffer);
        // Select mode first: glInitNames and glPushName are ignored outside it.
        glRenderMode(GL_SELECT);
        glInitNames();
        // Leaves one name, 0, on the stack for the draw to work with.
        glPushName(0);
        glMatrixMode(GL_PROJECTION);
        // Pushed here and popped after the draw, so the projection SetUp made holds for the next
        // draw.
        glPushMatrix();
        glLoadIdentity();
        // Narrows the view to a 1 x 1 region centred on window point (x, y); it multiplies before
        // the orthographic projection so it acts in window coordinates.
        gluPickMatrix(x, y, 1.0, 1.0, viewport);
        gluOrtho2D(0, 1, 0, 1);
        glMatrixMode(GL_MODELVIEW);
        drawScreen(screen, GL_SELECT);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        // Leaving select mode gives the number of hit records, negative if the buffer overflowed.
        const int hits = glRenderMode(GL_RENDER);
        return pickedName(buffer, SelectionBufferSize, hits);
    }
};

TEST_F(HudDrawing, TheElementAddedFirstIsSeenAndPickedWhereTheyOverlap) {
    HUDScreen screen;
    // Red covers x 0 to 0.5 (pixels 0 to 31), green the whole window; at pixel 10 both lie and
    // red, added first, must be seen and picked, while at pixel 54 only green lies.
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 0.5f, 0.0f, "red"));
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 1.0f, 0.0f, "green"));
    draw(screen);
    EXPECT_EQ(pixel(10, 32), Red);
    EXPECT_EQ(pixel(54, 32), Green);
    EXPECT_EQ(pickAt(screen, 10, 32), fixtureGlName("red"));
    EXPECT_EQ(pickAt(screen, 54, 32), fixtureGlName("green"));
}

TEST_F(HudDrawing, ARectangleGivenRightToLeftIsMirrored) {
    HUDScreen plain;
    // The two texels split the rectangle at x = 0.5: red over pixels 0 to 31, blue over 32 to 63.
    addElement(plain, new HUDTextureElement(0.0f, 1.0f, 1.0f, 0.0f, "red_blue"));
    draw(plain);
    EXPECT_EQ(pixel(8, 32), Red);
    EXPECT_EQ(pixel(56, 32), Blue);

    HUDScreen mirrored;
    // leftX 1 and rightX 0 run the texture right to left, so the two colours swap sides.
    addElement(mirrored, new HUDTextureElement(1.0f, 1.0f, 0.0f, 0.0f, "red_blue"));
    draw(mirrored);
    EXPECT_EQ(pixel(8, 32), Blue);
    EXPECT_EQ(pixel(56, 32), Red);
}

TEST_F(HudDrawing, AHiddenElementIsNeitherDrawnNorPicked) {
    HUDScreen screen;
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 1.0f, 0.0f, "red"));
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 1.0f, 0.0f, "green"));
    // Hides red, the first element, which would otherwise stand in front of green at pixel 32.
    elementAt(screen, 0)->visible = false;
    draw(screen);
    EXPECT_EQ(pixel(32, 32), Green);
    EXPECT_EQ(pickAt(screen, 32, 32), fixtureGlName("green"));
}

TEST_F(HudDrawing, NothingButTheBackgroundUnderTheCursorGivesTheBackground) {
    HUDScreen screen;
    // Red covers x 0 to 0.25 and y 0.75 to 1, pixels 0 to 15 by 48 to 63, so (60, 4) lies outside
    // it and (4, 60) inside.
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 0.25f, 0.75f, "red"));
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 1.0f, 0.0f, "black"));
    // No draw is needed first: pickAt draws the screen itself in select mode.
    EXPECT_EQ(pickAt(screen, 60, 4), fixtureGlName("black"));
    EXPECT_EQ(pickAt(screen, 4, 60), fixtureGlName("red"));
}

// The number of pixels of the window that are not black.
int litPixels() {
    // A 64-pixel row of GL_RGB is 192 bytes, a multiple of the default pack alignment of 4, so the
    // rows pack with no padding.
    std::vector<unsigned char> rgb(Size * Size * 3);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, Size, Size, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int lit = 0;
    for (std::size_t i = 0; i < rgb.size(); i += 3)
        lit += (rgb[i] | rgb[i + 1] | rgb[i + 2]) != 0;
    return lit;
}

TEST_F(HudDrawing, TextIsDrawnOverTexturesAddedBeforeIt) {
    const int score = 8888;
    HUDScreen screen;
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 1.0f, 0.0f, "black"));
    auto* text = new HUDTextElement({&score, ""}, 0.05f, 0.4f, 0.1f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f,
                                    0.0f, 0.0f, HudFont::TimesRoman24);
    text->formatter = formatInt;
    addElement(screen, text);
    draw(screen);
    EXPECT_GT(litPixels(), 20);

    // With the bound value gone the text element must draw nothing, leaving only the black
    // texture.
    text->binding->value = nullptr;
    draw(screen);
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(HudDrawing, TextShowsItsColourWhateverPictureTheStageLeftBound) {
    // White text on black; a textured bonus leaves its black picture bound.
    const int score = 8888;
    HUDScreen screen;
    auto* text = new HUDTextElement({&score, ""}, 0.05f, 0.4f, 0.1f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f,
                                    0.0f, 0.0f, HudFont::TimesRoman24);
    text->formatter = formatInt;
    addElement(screen, text);
    draw(screen);
    const int unbound = litPixels();
    ASSERT_GT(unbound, 20);
    // Under the default modulate environment, white text sampling this one black texel would come
    // out black and light fewer pixels.
    glBindTexture(GL_TEXTURE_2D, fixtureGlName("black"));
    draw(screen);
    EXPECT_EQ(litPixels(), unbound);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(HudDrawing, TextTakesNoPickName) {
    const int score = 8888;
    HUDScreen screen;
    auto* text = new HUDTextElement({&score, ""}, 0.05f, 0.4f, 0.1f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f,
                                    0.0f, 0.0f, HudFont::Helvetica18);
    text->formatter = formatInt;
    addElement(screen, text);
    // Green is added after the text and covers the window; since the first added is picked where
    // elements overlap, finding green shows the text recorded no hit.
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 1.0f, 0.0f, "green"));
    // The text's raster position, (3.2, 25.6), lies in this pixel.
    EXPECT_EQ(pickAt(screen, 3, 25), fixtureGlName("green"));
}

// The game's pictures are larger than the rectangles they are shown in, so
// they are minified with trilinear filtering, and have transparent parts that
// blend with the stage beneath. Frames after the first draw the fragments the
// first one kept; every pixel must be what drawing the picture gives.
class KeptPictures : public HudDrawing {
protected:
    void SetUp() override {
        HudDrawing::SetUp();
        // The kept fragments need framebuffer objects, which GLEW finds.
        initGlCapabilities();
        // Replaces the base fixture's registry: GL names 1 to 4 now stand for large, small, other
        // and plain, and the uploads below overwrite the base textures under them.
        installFixtureRegistry({"large", "small", "other", "plain"});
        // large and other are shown smaller than their texel size in the layouts below, so they
        // are minified; small is stretched over the window.
        uploadPicture("large", 128, 96, 1);
        uploadPicture("small", 32, 16, 2);
        uploadPicture("other", 64, 128, 3);
        upload("plain", {Green});
    }

    // A picture with detail at every mipmap level, and parts transparent and
    // half transparent, uploaded with the filters the game's pictures have.
    static void uploadPicture(const char* name, int width, int height, int seed) {
        std::vector<unsigned char> texels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Alpha goes by 8 x 8 blocks: a block is transparent when column block + row block
                // + seed is a multiple of 3, so with seed 1 the block at (0, 0) is opaque and the
                // one at (16, 0) transparent; partial alpha arises only in the averaged mipmap
                // levels.
                const int alpha = (x / 8 + y / 8 + seed) % 3 == 0 ? 0 : 255;
                // The cast wraps each channel modulo 256, giving detail that changes texel by
                // texel, and the seed shifts red so two seeds give different pictures.
                texels.insert(texels.end(), {static_cast<unsigned char>(x * 7 + seed * 40),
                                             static_cast<unsigned char>(y * 5 + x * 3),
                                             static_cast<unsigned char>((x ^ y) * 11),
                                             static_cast<unsigned char>(alpha)});
            }
        }
        glBindTexture(GL_TEXTURE_2D, fixtureGlName(name));
        // Builds every mipmap level, which the trilinear minifying filter set below samples.
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                          texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // Stripes of colour under the HUD, as a stage leaves the window, and the
    // depth cleared as the HUD pass clears it.
    static void background() {
        glEnable(GL_SCISSOR_TEST);
        for (int stripe = 0; stripe < 8; ++stripe) {
            // Eight clears through an 8-pixel-wide scissor: stripe 0 is (0, 1, 0.5), stripe 7 is
            // (0.875, 0.125, 0.5).
            glScissor(stripe * 8, 0, 8, Size);
            glClearColor(stripe / 8.0f, 1.0f - stripe / 8.0f, 0.5f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        // Clear colour back to black for HudDrawing::draw; the depth clear comes after the scissor
        // is off so it covers the whole window.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    static std::vector<unsigned char> windowPixels() {
        std::vector<unsigned char> rgb(Size * Size * 3);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, Size, Size, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }

    static std::vector<unsigned char> frame(HUDScreen& screen) {
        // No colour clear: the stripes stay under the HUD, so transparent parts must show them
        // blended.
        background();
        drawScreen(screen, GL_RENDER);
        glFinish();
        return windowPixels();
    }

    // What the screen's elements give drawn straight from their pictures,
    // in list order, each its texture on its rectangle.
    static std::vector<unsigned char> reference(const HUDScreen& screen) {
        background();
        for (const auto& element : screen.elements) {
            // Every element is taken as a texture element, so this serves only screens built by
            // screenOf.
            const auto& textured = static_cast<const HUDTextureElement&>(*element);
            // Corners run left-bottom, left-top, right-top, right-bottom against texture
            // coordinates (0,0), (0,1), (1,1), (1,0), so a rectangle given right to left shows the
            // texture mirrored.
            const float corners[] = {element->topLeft.x,     element->bottomRight.y, 0.0f,
                                     element->topLeft.x,     element->topLeft.y,     0.0f,
                                     element->bottomRight.x, element->topLeft.y,     0.0f,
                                     element->bottomRight.x, element->bottomRight.y, 0.0f};
            constexpr float TexCoords[] = {0, 0, 0, 1, 1, 1, 1, 0};
            glBindTexture(GL_TEXTURE_2D, textured.textureRef->glName);
            // White, so the default modulate environment leaves the texel colours as they are.
            glColor3f(1.0f, 1.0f, 1.0f);
            // Every quad lies at z = 0, so under GL_LESS a later quad fails the depth test where
            // an earlier one drew, keeping the first in front.
            drawVertexArray(GL_POLYGON, corners, 0, TexCoords, 4);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        glFinish();
        return windowPixels();
    }

    // The bytes that differ between two windows.
    static int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        // Counts bytes, three per pixel, and takes both windows to be the same size.
        int count = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            count += a[i] != b[i];
        return count;
    }
};

// Rectangle in the order the HUDTextureElement constructor takes it: left x, top y, right x,
// bottom y.
struct Placement {
    const char* picture;
    float leftX, topY, rightX, bottomY;
};

HUDScreen* screenOf(const std::vector<Placement>& placements) {
    // The caller owns the screen; the tests hold it in a unique_ptr.
    auto* screen = new HUDScreen();
    for (const Placement& p : placements)
        addElement(*screen, new HUDTextureElement(p.leftX, p.topY, p.rightX, p.bottomY, p.picture));
    return screen;
}

TEST_F(KeptPictures, EveryFrameShowsWhatDrawingThePictureShows) {
    // Half a pixel, 1/128: an edge at (2k + 1) * Centre lies at pixel k + 0.5, so the layout below
    // has edges through the centres of columns 8 and 40 and rows 10 and 50.
    constexpr float Centre = 1.0f / (2 * Size);
    const struct {
        const char* what;
        std::vector<Placement> elements;
    } layouts[] = {
        {"minified to an odd size", {{"large", 0.1f, 0.83f, 0.77f, 0.17f}}},
        {"mirrored", {{"large", 0.9f, 0.7f, 0.15f, 0.05f}}},
        {"magnified", {{"small", 0.0f, 1.0f, 1.0f, 0.0f}}},
        {"edges through pixel centres",
         {{"other", 8 * 2 * Centre + Centre, 50 * 2 * Centre + Centre, 40 * 2 * Centre + Centre,
           10 * 2 * Centre + Centre}}},
        {"partly out of the window", {{"large", -0.2f, 1.3f, 0.5f, 0.6f}}},
        {"overlapping, the first added in front",
         {{"other", 0.3f, 0.9f, 0.6f, 0.4f}, {"large", 0.1f, 0.8f, 0.9f, 0.1f}}},
    };
    // The first frame builds the kept fragments and the later ones draw from them; each must equal
    // the reference drawn once before them.
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.what);
        std::unique_ptr<HUDScreen> screen(screenOf(layout.elements));
        const auto drawn = reference(*screen);
        EXPECT_EQ(differing(frame(*screen), drawn), 0) << "the first frame";
        EXPECT_EQ(differing(frame(*screen), drawn), 0) << "the second frame";
        EXPECT_EQ(differing(frame(*screen), drawn), 0) << "a later frame";
    }
}

TEST_F(KeptPictures, LaterFramesDrawTheFragmentsTheFirstKept) {
    std::unique_ptr<HUDScreen> screen(screenOf({{"large", 0.1f, 0.83f, 0.77f, 0.17f}}));
    const auto first = frame(*screen);
    // The picture changes behind the element's back: the kept fragments
    // still show the picture as it was.
    uploadPicture("large", 128, 96, 4);
    // With over 1000 bytes different in the reference, an unchanged frame can only come from the
    // kept fragments.
    EXPECT_GT(differing(reference(*screen), first), 1000) << "the picture should have changed";
    EXPECT_EQ(differing(frame(*screen), first), 0);
}

TEST_F(KeptPictures, WhatThePictureDependsOnMakesItAnew) {
    std::unique_ptr<HUDScreen> screen(screenOf({{"large", 0.1f, 0.83f, 0.77f, 0.17f}}));
    HUDElement& element = *elementAt(*screen, 0);
    auto& textured = static_cast<HUDTextureElement&>(element);
    // Each change must show in the reference; the frame of the change and the one after must match
    // it and leave the texture environment mode as found; the undo must bring back the first
    // frame.
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
    } changes[] = {
        {"another picture, as a button's look is swapped",
         [&] { *textured.textureRef = textureRefNamed("other"); },
         [&] { *textured.textureRef = textureRefNamed("large"); }},
        {"a picture of one texel stretched over the rectangle",
         [&] { *textured.textureRef = textureRefNamed("plain"); },
         [&] { *textured.textureRef = textureRefNamed("large"); }},
        {"another rectangle", [&] { element.topLeft.x = 0.3f; }, [&] { element.topLeft.x = 0.1f; }},
        {"a narrower viewport", [] { glViewport(0, 0, 40, Size); },
         [] { glViewport(0, 0, Size, Size); }},
        {"another projection",
         [] {
             glMatrixMode(GL_PROJECTION);
             glLoadIdentity();
             gluOrtho2D(-0.25, 1, 0, 1.5);
             glMatrixMode(GL_MODELVIEW);
         },
         [] {
             glMatrixMode(GL_PROJECTION);
             glLoadIdentity();
             gluOrtho2D(0, 1, 0, 1);
             glMatrixMode(GL_MODELVIEW);
         }},
        {"lighting on",
         [] {
             glEnable(GL_LIGHTING);
             glEnable(GL_LIGHT0);
         },
         [] {
             glDisable(GL_LIGHTING);
             glDisable(GL_LIGHT0);
         }},
    };
    // Taken once, so every undo must restore exactly the state before any change.
    const auto before = frame(*screen);
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        change.change();
        // Read after the change and before any frame, so the check below sees only what the frames
        // did to it.
        GLint mode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        const auto drawn = reference(*screen);
        // More than 50 bytes must differ, so a frame still drawing the old fragments cannot match
        // the changed reference.
        EXPECT_GT(differing(drawn, before), 50) << "the change should show";
        EXPECT_EQ(differing(frame(*screen), drawn), 0) << "the frame of the change";
        EXPECT_EQ(differing(frame(*screen), drawn), 0) << "the frame after it";
        GLint left = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &left);
        EXPECT_EQ(left, mode) << "the texture environment should be left as it was";
        change.undo();
        EXPECT_EQ(differing(frame(*screen), before), 0) << "back as before the change";
    }
}

TEST_F(KeptPictures, APictureShowsAsItIsWhateverTextureEnvironmentTheStageLeft) {
    // A textured mesh leaves the decal environment behind it, which shows
    // transparent texels opaque; the tiles leave the combiner's.
    std::unique_ptr<HUDScreen> screen(screenOf({{"large", 0.1f, 0.83f, 0.77f, 0.17f}}));
    // Drawn once under the default modulate environment, before any mode below is set.
    const auto asItIs = reference(*screen);
    for (GLint mode : {GL_DECAL, GL_COMBINE, GL_REPLACE}) {
        SCOPED_TRACE(mode);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
        EXPECT_EQ(differing(frame(*screen), asItIs), 0) << "the first frame";
        EXPECT_EQ(differing(frame(*screen), asItIs), 0) << "a later frame";
        GLint left = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &left);
        EXPECT_EQ(left, mode) << "the texture environment should be left as it was";
    }
    // Back to GL_MODULATE, GL's initial mode, so no later test inherits one of these.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

} // namespace
