/*
 * Checks that applying a material sets the front faces' diffuse, specular and shininess to its
 * values, a later call replacing an earlier one, while the back-face diffuse stays at GL's
 * default.
 */
#include "assets/material.h"

#include "tests/support/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

TEST(ApplyMaterial, SetsTheFrontFacesOnly) {
    ensureGlContext();
    // A different material goes first, so the checks see Brown's values replacing earlier ones
    // rather than filling unset state.
    applyMaterial(DefaultGrey);
    applyMaterial(Brown);

    GLfloat diffuse[4], specular[4], shininess = 0, backDiffuse[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, backDiffuse);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(diffuse[i], Brown.diffuse[i]);
        EXPECT_FLOAT_EQ(specular[i], Brown.specular[i]);
    }
    EXPECT_FLOAT_EQ(shininess, Brown.shininess);
    // The back faces keep GL's default diffuse (0.8, 0.8, 0.8, 1).
    EXPECT_FLOAT_EQ(backDiffuse[0], 0.8f);
}

} // namespace
