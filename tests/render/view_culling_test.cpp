#include "render/view_culling.h"

#include "render/matrix.h"

#include <gtest/gtest.h>

namespace {

// The clip matrix of an orthographic view of x, y in -1..1 and z in -1..-3
// (glOrtho(-1, 1, -1, 1, 1, 3)), and of the same seen through a 90-degree
// perspective frustum (glFrustum(-1, 1, -1, 1, 1, 3)).
void orthographic(float m[16]) {
    identityMatrix(m);
    m[10] = -1.0f;
    m[14] = -2.0f;
}

void perspective(float m[16]) {
    for (int k = 0; k < 16; ++k)
        m[k] = 0.0f;
    m[0] = 1.0f;
    m[5] = 1.0f;
    m[10] = -2.0f;
    m[11] = -1.0f;
    m[14] = -3.0f;
}

struct CullCase {
    const char* what;
    bool perspectiveView;
    Vector3 lo;
    Vector3 hi;
    bool outside;
};

} // namespace

TEST(BoxOutsideView, PassesOverOnlyBoxesWhollyBeyondOneSide) {
    const CullCase cases[] = {
        {"inside", false, {-0.5f, -0.5f, -2.5f}, {0.5f, 0.5f, -1.5f}, false},
        {"straddling the left side", false, {-1.5f, -0.5f, -2.5f}, {-0.5f, 0.5f, -1.5f}, false},
        {"left of the view", false, {-3.0f, -0.5f, -2.5f}, {-1.1f, 0.5f, -1.5f}, true},
        {"above the view", false, {-0.5f, 1.1f, -2.5f}, {0.5f, 2.0f, -1.5f}, true},
        {"nearer than the near plane", false, {-0.5f, -0.5f, -0.9f}, {0.5f, 0.5f, 0.0f}, true},
        {"beyond the far plane", false, {-0.5f, -0.5f, -5.0f}, {0.5f, 0.5f, -3.1f}, true},
        {"larger than the view on every side", false, {-9, -9, -9}, {9, 9, 9}, false},
        {"in the frustum", true, {-0.2f, -0.2f, -2.0f}, {0.2f, 0.2f, -1.5f}, false},
        // The frustum widens away from the eye: x reaches -2.6 at z = -2.6.
        {"left of the frustum near the eye",
         true,
         {-1.6f, -0.1f, -1.2f},
         {-1.3f, 0.1f, -1.1f},
         true},
        {"where the frustum has widened", true, {-2.5f, -0.1f, -2.9f}, {-2.2f, 0.1f, -2.6f}, false},
        {"behind the eye", true, {-0.5f, -0.5f, 1.0f}, {0.5f, 0.5f, 2.0f}, true},
        // A corner in every region outside but the box across the view: not
        // beyond any one side, so drawn.
        {"across the frustum", true, {-5, -5, -2.5f}, {5, 5, -1.5f}, false},
    };
    for (const CullCase& c : cases) {
        float clip[16];
        if (c.perspectiveView)
            perspective(clip);
        else
            orthographic(clip);
        EXPECT_EQ(boxOutsideView(clip, c.lo, c.hi), c.outside) << c.what;
    }
}
