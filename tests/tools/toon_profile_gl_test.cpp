// The shipped "Toon" profile under a real context: it compiles and links
// without a message, and it cuts light 0's diffuse term into a few flat bands
// where the fixed-function pipeline shades smoothly.
#include "assets/material.h"
#include "render/gl_capabilities.h"
#include "render/shader_profiles.h"

#include "tests/support/gl_context.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class ToonProfile : public testing::Test {
protected:
    void SetUp() override {
        ensureGlContext();
        initGlCapabilities();
        ASSERT_TRUE(shadersSupported()) << "the test display offers no GLSL";
        testing::internal::CaptureStderr();
        loadProfiles("data/shaders.txt");
        ASSERT_EQ(testing::internal::GetCapturedStderr(), "");
    }

    void TearDown() override {
        useFixedFunctionPipeline();
        releaseProfiles();
    }

    // Draws a quad over the whole viewport whose normal turns from facing
    // light 0 (left edge) to facing across it (right edge), and returns the
    // distinct colours along the middle row.
    std::set<std::vector<unsigned char>> shadedColours() {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const GLfloat towardsViewer[] = {0.0f, 0.0f, 1.0f, 0.0f};
        const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
        const GLfloat dim[] = {0.1f, 0.1f, 0.1f, 1.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_AMBIENT, dim);
        applyMaterial(White);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_QUADS);
        glNormal3f(0, 0, 1);
        glVertex2f(-1, -1);
        glNormal3f(1, 0, 0.02f);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glNormal3f(0, 0, 1);
        glVertex2f(-1, 1);
        glEnd();
        glFinish();
        const int width = viewport[2];
        std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, viewport[3] / 2, width, 1, GL_RGB, GL_UNSIGNED_BYTE, row.data());
        std::set<std::vector<unsigned char>> colours;
        for (int x = 0; x < width; ++x) {
            colours.insert({row[x * 3], row[x * 3 + 1], row[x * 3 + 2]});
        }
        return colours;
    }
};

TEST_F(ToonProfile, LinksAndAppliesWithoutAMessage) {
    testing::internal::CaptureStderr();
    applyProfile("Toon");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_NE(current, 0);
}

TEST_F(ToonProfile, ShadesInThreeOrFourFlatBandsWhereFixedFunctionIsSmooth) {
    useFixedFunctionPipeline();
    const auto smooth = shadedColours();
    applyProfile("Toon");
    const auto banded = shadedColours();
    EXPECT_GT(smooth.size(), 8u);
    EXPECT_GE(banded.size(), 3u);
    EXPECT_LE(banded.size(), 4u);
}

} // namespace
