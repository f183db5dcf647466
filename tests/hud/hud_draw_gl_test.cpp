// Draws HUD screens into a real window and reads the pixels and the
// selection records back.
#include "hud/hud_screen.h"
#include "shell/picking.h"
#include "tests/hud/fixture_registry.h"
#include "tests/support/gl_context.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Rgb = std::array<int, 3>;
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Green{0, 255, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Black{0, 0, 0};
constexpr int Size = 64;

class HudDrawing : public testing::Test {
protected:
    void SetUp() override {
        ensureGlContext();
        installFixtureRegistry({"red", "green", "red_blue", "black"});
        upload("red", {Red});
        upload("green", {Green});
        upload("red_blue", {Red, Blue});
        upload("black", {Black});
        glViewport(0, 0, Size, Size);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluOrtho2D(0, 1, 0, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The game's fixed state: depth test at GL_LESS, texturing, blending.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_LIGHTING);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }

    // One row of opaque texels, left to right, under the fixture's GL name.
    static void upload(const char* name, const std::vector<Rgb>& row) {
        std::vector<unsigned char> texels;
        for (const Rgb& c : row)
            texels.insert(texels.end(),
                          {static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]),
                           static_cast<unsigned char>(c[2]), 255});
        glBindTexture(GL_TEXTURE_2D, fixtureGlName(name));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(row.size()), 1, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texels.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    static void draw(HUDScreen& screen) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawScreen(screen, GL_RENDER);
        glFinish();
    }

    static Rgb pixel(int x, int y) {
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
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPickMatrix(x, y, 1.0, 1.0, viewport);
        gluOrtho2D(0, 1, 0, 1);
        glMatrixMode(GL_MODELVIEW);
        drawScreen(screen, GL_SELECT);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        const int hits = glRenderMode(GL_RENDER);
        return pickedName(buffer, SelectionBufferSize, hits);
    }
};

TEST_F(HudDrawing, TheElementAddedFirstIsSeenAndPickedWhereTheyOverlap) {
    HUDScreen screen;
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
    addElement(plain, new HUDTextureElement(0.0f, 1.0f, 1.0f, 0.0f, "red_blue"));
    draw(plain);
    EXPECT_EQ(pixel(8, 32), Red);
    EXPECT_EQ(pixel(56, 32), Blue);

    HUDScreen mirrored;
    addElement(mirrored, new HUDTextureElement(1.0f, 1.0f, 0.0f, 0.0f, "red_blue"));
    draw(mirrored);
    EXPECT_EQ(pixel(8, 32), Blue);
    EXPECT_EQ(pixel(56, 32), Red);
}

TEST_F(HudDrawing, AHiddenElementIsNeitherDrawnNorPicked) {
    HUDScreen screen;
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 1.0f, 0.0f, "red"));
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 1.0f, 0.0f, "green"));
    elementAt(screen, 0)->visible = false;
    draw(screen);
    EXPECT_EQ(pixel(32, 32), Green);
    EXPECT_EQ(pickAt(screen, 32, 32), fixtureGlName("green"));
}

TEST_F(HudDrawing, NothingButTheBackgroundUnderTheCursorGivesTheBackground) {
    HUDScreen screen;
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 0.25f, 0.75f, "red"));
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 1.0f, 0.0f, "black"));
    EXPECT_EQ(pickAt(screen, 60, 4), fixtureGlName("black"));
    EXPECT_EQ(pickAt(screen, 4, 60), fixtureGlName("red"));
}

// The number of pixels of the window that are not black.
int litPixels() {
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

    text->binding->value = nullptr;
    draw(screen);
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(HudDrawing, TextTakesNoPickName) {
    const int score = 8888;
    HUDScreen screen;
    auto* text = new HUDTextElement({&score, ""}, 0.05f, 0.4f, 0.1f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f,
                                    0.0f, 0.0f, HudFont::Helvetica18);
    text->formatter = formatInt;
    addElement(screen, text);
    addElement(screen, new HUDTextureElement(0.0f, 1.0f, 1.0f, 0.0f, "green"));
    // The text's raster position, (3.2, 25.6), lies in this pixel.
    EXPECT_EQ(pickAt(screen, 3, 25), fixtureGlName("green"));
}

} // namespace
