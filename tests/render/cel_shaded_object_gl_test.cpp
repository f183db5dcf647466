// A cel-shaded ball drawn under a real context and read back: the filled pass
// in the middle, the black outline around it, and the GL state left behind.
#include "render/cel_shaded_object.h"

#include "assets/mesh.h"
#include "render/camera.h"
#include "render/gl_capabilities.h"
#include "render/shader_profiles.h"

#include "tests/render/read_pixel.h"
#include "tests/support/gl_context.h"
#include "tests/support/scratch_directory.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A ball of radius 0.5 around the origin: 8 bands of 16 segments, wound so
// every face's normal points outwards.
std::string ballFile() {
    // The ball has 1 + 7 * 16 + 1 = 114 vertices and 16 * (1 + 2 * 6 + 1) = 224 triangles.
    constexpr int Bands = 8;
    constexpr int Segments = 16;
    std::string text;
    int vertex = 0;
    auto add = [&](float x, float y, float z) {
        char line[96];
        // The pre-increment numbers vertices from 1, the same numbering the Face lines use.
        std::snprintf(line, sizeof line, "Vertex %d %f %f %f\n", ++vertex, x, y, z);
        text += line;
    };
    add(0, 0.5f, 0);
    for (int b = 1; b < Bands; ++b) {
        // b runs from 1 to 7, so the rings leave out the poles. The poles are added separately as
        // vertex 1 and vertex 114.
        const double polar = M_PI * b / Bands;
        for (int s = 0; s < Segments; ++s) {
            const double azimuth = 2 * M_PI * s / Segments;
            add(static_cast<float>(0.5 * std::sin(polar) * std::cos(azimuth)),
                static_cast<float>(0.5 * std::cos(polar)),
                static_cast<float>(0.5 * std::sin(polar) * std::sin(azimuth)));
        }
    }
    add(0, -0.5f, 0);
    const int bottom = vertex;
    // Vertex 1 is the top pole, so the first ring starts at 2. s % Segments wraps s = 16 back to
    // the ring's first vertex; for example, ring(7, 15) = 2 + 6 * 16 + 15 = 113.
    auto ring = [](int band, int s) { return 2 + (band - 1) * Segments + (s % Segments); };
    int face = 0;
    auto addFace = [&](int a, int b, int c) {
        text += "Face " + std::to_string(++face) + " " + std::to_string(a) + " " +
                std::to_string(b) + " " + std::to_string(c) + "\n";
    };
    // With azimuth turning from +x towards +z, seen from outside, (a, c, b)
    // runs counter-clockwise.
    for (int s = 0; s < Segments; ++s) {
        // The top cap fans out from the top pole.
        addFace(1, ring(1, s + 1), ring(1, s));
        for (int b = 1; b < Bands - 1; ++b) {
            // Each band between rings gives two triangles for every segment.
            addFace(ring(b, s), ring(b, s + 1), ring(b + 1, s));
            addFace(ring(b, s + 1), ring(b + 1, s + 1), ring(b + 1, s));
        }
        // The bottom cap is wound in the opposite order from the top cap, so its faces also point
        // outwards.
        addFace(bottom, ring(Bands - 1, s), ring(Bands - 1, s + 1));
    }
    return text;
}

class CelShadedBall : public testing::Test {
protected:
    void SetUp() override {
        ensureGlContext();
        initGlCapabilities();
        // load reads from a FILE*, so the generated text is written to a temporary file and
        // rewound to its start.
        std::FILE* file = std::tmpfile();
        std::fputs(ballFile().c_str(), file);
        std::rewind(file);
        ASSERT_EQ(ball.load(file), 0);
        std::fclose(file);
        for (const Face& face : ball.faces) {
            const Vector3& a = face.corners[0]->position;
            // The ball is centred on the origin, so an outward normal has a positive dot product
            // with any corner's position.
            ASSERT_GT(face.normal.x * a.x + face.normal.y * a.y + face.normal.z * a.z, 0.0f)
                << "the fixture has an inward face";
        }

        // The pixels read back run from 0 to 63, with 32 as the middle row and column.
        glViewport(0, 0, 64, 64);
        // This blue is the exact colour that isClear checks for.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // With a 20 degree field of view from 5 units away, the 0.5 radius ball appears about 36
        // pixels across in 64, which expectOutlinedAcrossTheMiddle relies on.
        gluPerspective(20.0, 1.0, 0.1, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Kept equal to the gluLookAt eye below, so the camera global and the GL matrix agree.
        camera.eye = Vector3(0, 0, 5);
        gluLookAt(0, 0, 5, 0, 0, 0, 0, 1, 0);
        // w = 0 makes this a directional light along +z, shining onto the side of the ball that
        // faces the eye.
        const GLfloat light[4] = {0, 0, 1, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, light);
    }

    void TearDown() override { releaseProfiles(); }

    static bool isBlack(const Rgb& c) { return c[0] < 40 && c[1] < 40 && c[2] < 40; }
    static bool isClear(const Rgb& c) { return c == Rgb{0, 0, 255}; }

    // Along the middle row from each side, the first thing that is not the
    // clear colour must be the outline.
    static void expectOutlinedAcrossTheMiddle() {
        // Makes sure drawing has finished before pixels are read.
        glFinish();
        int left = 0;
        // Both scans stop at column 32, so a ball that was not drawn leaves left at 32.
        while (left < 32 && isClear(readPixel(left, 32)))
            ++left;
        int right = 63;
        while (right > 32 && isClear(readPixel(right, 32)))
            --right;
        ASSERT_LT(left, 32) << "nothing drawn";
        EXPECT_TRUE(isBlack(readPixel(left, 32))) << "left edge at " << left;
        EXPECT_TRUE(isBlack(readPixel(right, 32))) << "right edge at " << right;
        // The ball is 36 pixels across; the outline lies on its rim.
        EXPECT_NEAR(right - left, 36, 4);
    }

    PlyxMesh ball;
};

TEST_F(CelShadedBall, AnEnemyIsLitAndOutlinedInBlack) {
    // The last argument is the width later read back as GL_LINE_WIDTH. With false, the draw
    // applies no profile; the bunny tests pass true, which looks up the Toon profile.
    CelShadedObject enemy(&ball, nullptr, false, 5.0f);
    GLfloat before[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    enemy.draw();

    expectOutlinedAcrossTheMiddle();
    const Rgb middle = readPixel(32, 32);
    EXPECT_FALSE(isBlack(middle));
    EXPECT_FALSE(isClear(middle));
    // Plain white lighting gives equal red and blue; the toon shader used in the next test would
    // give pure green instead.
    EXPECT_EQ(middle[0], middle[2]) << "lit white, not a shader's colour";

    // The state the outline leaves behind.
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(after[i], before[i]) << "model-view index " << i;
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 5.0f);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // The current colour is left black, the outline's colour.
    EXPECT_EQ(colour[0] + colour[1] + colour[2], 0.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CelShadedBall, TheBunnyIsFilledByTheToonProfile) {
    const ScratchDirectory scratch;
    const std::string directory = scratch.path() + "/";
    std::ofstream(directory + "toon.vert") << "void main() { gl_Position = ftransform(); }\n";
    std::ofstream(directory + "toon.frag")
        << "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
    std::ofstream(directory + "shaders.txt")
        << "profileStart Toon\nVShaders toon.vert\nFShaders toon.frag\ntoon\nendProfile\n";
    loadProfiles((directory + "shaders.txt").c_str());
    ASSERT_NE(shaderProfiles, nullptr);

    CelShadedObject bunny(&ball, nullptr, true, 5.0f);
    bunny.draw();
    expectOutlinedAcrossTheMiddle();
    // The fragment shader fills the middle pure green, while the outline around it stays black.
    EXPECT_EQ(readPixel(32, 32), (Rgb{0, 255, 0}));
    // A handle of 0 means the fixed-function pipeline is back in use after the draw.
    EXPECT_EQ(glGetHandleARB(GL_PROGRAM_OBJECT_ARB), 0u) << "the toon program was left on";
}

TEST_F(CelShadedBall, WithoutTheToonProfileTheBunnyFallsBackToLighting) {
    CelShadedObject bunny(&ball, nullptr, true, 5.0f);
    // Captures standard error so the message printed for the missing profile can be checked.
    testing::internal::CaptureStderr();
    bunny.draw();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Tried to apply nonexistent profile Toon\n");
    expectOutlinedAcrossTheMiddle();
    const Rgb middle = readPixel(32, 32);
    EXPECT_FALSE(isBlack(middle));
    // Equal red and blue show the fixed-function lighting was used, not a shader colour.
    EXPECT_EQ(middle[0], middle[2]);
}

} // namespace
