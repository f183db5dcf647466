// The GL steps after decoding: textures land under the list's names with
// their mipmaps and filters, meshes become display lists.
#include "assets/material.h"
#include "assets/mesh.h"
#include "assets/texture.h"

#include "tests/assets/scratch_files.h"
#include "tests/support/bmp_file.h"
#include "tests/support/gl_context.h"
#include "tests/support/scratch_directory.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Upload : public testing::Test {
protected:
    void SetUp() override { openIdentityView(); }

    template <class MeshType> static void load(MeshType& mesh, const std::string& text) {
        std::FILE* file = fileWith(text);
        ASSERT_EQ(mesh.load(file), 0);
        std::fclose(file);
    }

    ScratchDirectory dir;
};

TEST_F(Upload, TextureGoesUnderTheListsNameWithMipmapsAndFilters) {
    // 4 x 4, magenta everywhere but the first pixel.
    std::string bgr;
    for (int i = 0; i < 16; ++i)
        bgr += i == 0 ? std::string("\x01\x02\x03", 3) : std::string("\xff\x00\xff", 3);
    const std::string path = dir.write("t.bmp", bmpFile(4, 4, bgr));
    Texture texture;
    loadTexture(texture, path.c_str(), 17);

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 17);
    GLint width = 0, mipWidth = 0, magFilter = 0, minFilter = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &mipWidth);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(mipWidth, 1);
    EXPECT_EQ(magFilter, GL_NEAREST);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);

    std::vector<GLubyte> rgba(16 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    EXPECT_EQ(rgba[0], 3);
    EXPECT_EQ(rgba[2], 1);
    EXPECT_EQ(rgba[3], 255);
    EXPECT_EQ(rgba[4 + 3], 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Upload, MeshListDrawsItsTrianglesInFileOrder) {
    PlyxMesh mesh;
    load(mesh, "Vertex 1 0 0 0\nVertex 2 0.5 0 0\nVertex 3 0 0.5 0\nVertex 4 -0.5 -0.5 0\n"
               "Face 1 1 2 3\nFace 2 4 1 3\n");
    ASSERT_NE(mesh.displayList, 0u);
    EXPECT_TRUE(glIsList(mesh.displayList));

    std::vector<GLfloat> buffer(256);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glCallList(mesh.displayList);
    ASSERT_EQ(glRenderMode(GL_RENDER), 2 * 11);
    // Second triangle, first corner: vertex 4 at window (16, 16).
    EXPECT_EQ(buffer[11], GL_POLYGON_TOKEN);
    EXPECT_NEAR(buffer[13], 16.0f, 1e-3f);
    EXPECT_NEAR(buffer[14], 16.0f, 1e-3f);

    // The normal of the last vertex drawn stays current: vertex 3's mean
    // of two faces, both facing +z.
    GLfloat normal[4];
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    EXPECT_FLOAT_EQ(normal[2], 1.0f);
}

TEST_F(Upload, TexturedObjListBindsItsTextureInDecalMode) {
    ObjMesh::currentTexture = 0;
    ObjMesh textured;
    load(textured, "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0.25 0.75 0\n"
                   "usemtl 7\nf 1/1/1 2/1/1 3/1/1\n");
    glBindTexture(GL_TEXTURE_2D, 3);
    glEnable(GL_TEXTURE_2D);
    applyMaterial(Brown);
    glCallList(textured.displayList);

    GLint bound = 0, envMode = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    EXPECT_EQ(bound, 7);
    EXPECT_EQ(envMode, GL_DECAL);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLfloat diffuse[4], texCoord[4];
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], MeshDefault.diffuse[0]);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
    EXPECT_FLOAT_EQ(texCoord[0], 0.25f);
    EXPECT_FLOAT_EQ(texCoord[1], 0.75f);

    // A plain mesh leaves texturing and material to whoever calls it.
    ObjMesh plain;
    load(plain, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    glBindTexture(GL_TEXTURE_2D, 3);
    glEnable(GL_TEXTURE_2D);
    applyMaterial(Brown);
    glCallList(plain.displayList);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 3);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], Brown.diffuse[0]);
}

TEST_F(Upload, EmptyMeshDrawsNothing) {
    Utility::EmptyMesh empty;
    std::vector<GLfloat> buffer(64);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glCallList(empty.displayList);
    EXPECT_EQ(glRenderMode(GL_RENDER), 0);
}

} // namespace
