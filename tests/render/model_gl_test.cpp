// Draws models into OpenGL's feedback buffer, which hands back every vertex
// after the modelview and projection transforms: with identity projection
// and a 64 x 64 viewport, window x = (world x + 1) * 32, and so on.
#include "render/model.h"

#include "assets/material.h"
#include "assets/mesh.h"

#include "tests/support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A box-shaped mesh whose list draws the one triangle given.
class TriangleMesh : public Mesh {
public:
    TriangleMesh(Vector3 low, Vector3 high, const std::vector<Vector3>& corners) {
        boxMin = low;
        boxMax = high;
        centre = (low + high) / 2.0f;
        displayList = glGenLists(1);
        glNewList(displayList, GL_COMPILE);
        glBegin(GL_TRIANGLES);
        for (const Vector3& corner : corners)
            glVertex3f(corner.x, corner.y, corner.z);
        glEnd();
        glEndList();
    }
    int load(std::FILE*) override { return 0; }
};

class ModelDrawing : public testing::Test {
protected:
    void SetUp() override { openIdentityView(); }

    // The feedback values of what draw() sends down, in world units.
    static std::vector<float> feedback(void (*draw)(Model&), Model& model) {
        std::vector<GLfloat> buffer(1024);
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw(model);
        const GLint used = glRenderMode(GL_RENDER);
        buffer.resize(used > 0 ? used : 0);
        return buffer;
    }

    static float windowX(float x) { return (x + 1.0f) * 32.0f; }
};

TEST_F(ModelDrawing, CentresTurnsScalesAndMovesTheMesh) {
    // Mesh centre (1, 1, 0); the triangle's first corner is 0.5 along x
    // from it. Turned 90 degrees about z that offset points along +y,
    // scaled by 2 in y it is 1.0, then moved to (0.25, -0.5, 0).
    TriangleMesh mesh({0.5f, 0.5f, -0.5f}, {1.5f, 1.5f, 0.5f},
                      {{1.5f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, 1.25f, 0.0f}});
    Model model(&mesh);
    model.rotate(90, 0, 0, 1);
    model.scale = Vector3(1, 2, 1);
    model.position = Vector3(0.25f, -0.5f, 0);
    const std::vector<float> values = feedback([](Model& m) { m.draw(); }, model);
    ASSERT_EQ(values.size(), 2u + 3 * 3);
    EXPECT_EQ(values[0], GL_POLYGON_TOKEN);
    EXPECT_EQ(values[1], 3.0f);
    // Corner 1: offset (0.5, 0, 0) -> (0, 0.5, 0) -> (0, 1.0, 0) -> (0.25, 0.5, 0).
    EXPECT_NEAR(values[2], windowX(0.25f), 1e-3f);
    EXPECT_NEAR(values[3], windowX(0.5f), 1e-3f);
    // Corner 2 is the centre itself.
    EXPECT_NEAR(values[5], windowX(0.25f), 1e-3f);
    EXPECT_NEAR(values[6], windowX(-0.5f), 1e-3f);
    // Corner 3: offset (0, 0.25, 0) -> (-0.25, 0, 0) -> (0, -0.5, 0).
    EXPECT_NEAR(values[8], windowX(0.0f), 1e-3f);
    EXPECT_NEAR(values[9], windowX(-0.5f), 1e-3f);
}

TEST_F(ModelDrawing, LeavesTheModelviewAsItFoundItWithItsMaterialSet) {
    TriangleMesh mesh({-1, -1, -1}, {1, 1, 1}, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    Model model(&mesh);
    model.material = &Brown;
    model.position = Vector3(3, 4, 5);
    model.scale = Vector3(2, 2, 2);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1, 2, 3);
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    glMatrixMode(GL_PROJECTION);

    model.draw();

    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    GLfloat diffuse[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(diffuse[i], Brown.diffuse[i]);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ModelDrawing, BoundingBoxIsOneRedLoopOverTheBoxEdges) {
    TriangleMesh mesh({-0.5f, -0.25f, -0.5f}, {0.5f, 0.25f, 0.5f}, {});
    Model model(&mesh);
    const std::vector<float> values = feedback([](Model& m) { m.drawBoundingBox(); }, model);
    // A loop of 24 corners is 24 segments of two vertices each.
    ASSERT_EQ(values.size(), 24u * 7);
    for (std::size_t i = 0; i < values.size(); i += 7)
        EXPECT_TRUE(values[i] == GL_LINE_TOKEN || values[i] == GL_LINE_RESET_TOKEN) << i;
    // (hi, hi, hi) to (hi, lo, hi).
    EXPECT_NEAR(values[1], windowX(0.5f), 1e-3f);
    EXPECT_NEAR(values[2], windowX(0.25f), 1e-3f);
    EXPECT_NEAR(values[4], windowX(0.5f), 1e-3f);
    EXPECT_NEAR(values[5], windowX(-0.25f), 1e-3f);
    // The last segment closes the loop from (hi, lo, lo) back to (hi, hi, hi).
    EXPECT_NEAR(values[23 * 7 + 5], windowX(0.25f), 1e-3f);

    GLfloat diffuse[4], shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(diffuse[0], 1.0f);
    EXPECT_FLOAT_EQ(diffuse[1], 0.0f);
    EXPECT_FLOAT_EQ(shininess, 1.0f);
}

} // namespace
