// The game turns its models without a GL context; the matrices it keeps must be
// the ones glRotatef gives, since the drawing multiplies them in.
#include "render/matrix.h"

#include "tests/support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

class RotationAgainstGl : public testing::Test {
protected:
    void SetUp() override { ensureGlContext(); }
};

struct Turn {
    float angle, x, y, z;
};

TEST_F(RotationAgainstGl, MatchesGlRotatefForTheGameAngles) {
    // Facing turns, spins of a few degrees repeated, and a general axis.
    const std::vector<std::vector<Turn>> sequences = {
        {{0, 0, 1, 0}},
        {{90, 0, 1, 0}},
        {{-90, 0, 1, 0}},
        {{180, 0, 1, 0}},
        {{90, 1, 0, 0}},
        {{-90, 0, 0, 1}},
        {{2.5f, 0, 1, 0}, {2.5f, 0, 1, 0}, {2.5f, 0, 1, 0}, {2.5f, 0, 1, 0}},
        {{90, 0, 1, 0}, {7.0f, 0, 1, 0}, {-33.0f, 0, 1, 0}},
        {{33.0f, 1, 2, 3}},
    };
    std::vector<Turn> spin(360, Turn{3.0f, 0, 1, 0});

    auto check = [](const std::vector<Turn>& turns, float tolerance) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        float ours[16];
        identityMatrix(ours);
        for (const Turn& t : turns) {
            glRotatef(t.angle, t.x, t.y, t.z);
            rotateMatrix(ours, t.angle, t.x, t.y, t.z);
        }
        float theirs[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, theirs);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(ours[i], theirs[i], tolerance) << "index " << i;
    };
    for (const auto& turns : sequences) {
        SCOPED_TRACE(testing::Message() << "first angle " << turns.front().angle);
        check(turns, 1e-6f);
    }
    SCOPED_TRACE("a bonus spinning a full turn in 3-degree steps");
    check(spin, 1e-5f);
}

} // namespace
