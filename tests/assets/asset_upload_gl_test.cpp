// The GL steps after decoding: textures land under the list's names with
// their mipmaps and filters at their first use, meshes become display lists.
#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "assets/fault.h"
#include "assets/material.h"
#include "assets/mesh.h"
#include "assets/texture.h"
#include "assets/texture_first_use.h"
#include "assets/texture_mipmaps.h"

#include "tests/assets/scratch_files.h"
#include "tests/support/bmp_file.h"
#include "tests/support/gl_context.h"
#include "tests/support/scratch_directory.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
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

// Every level of the texture bound under name, read back, level 0 first.
std::vector<std::vector<GLubyte>> levelsOf(GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    std::vector<std::vector<GLubyte>> levels;
    for (GLint level = 0;; ++level) {
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        if (width == 0 || height == 0)
            return levels;
        levels.emplace_back(static_cast<std::size_t>(width) * height * 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, levels.back().data());
    }
}

struct ImageCase {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    // Whether the sides let the upload store the chain at once; others take
    // GLU's road, which rescales them first.
    bool storedAtOnce;
};

std::ostream& operator<<(std::ostream& out, const ImageCase& image) {
    return out << image.name;
}

// A texture of noise, the BMP reader's way: alpha 0 or 255, the rest any byte.
Texture noise(std::uint32_t width, std::uint32_t height, unsigned int name) {
    Texture texture;
    texture.width = width;
    texture.height = height;
    texture.textureId = name;
    const std::size_t bytes = std::size_t{width} * height * 4;
    texture.pixels.reset(new std::uint8_t[bytes]);
    std::uint32_t state = 12345u + width * 31u + height;
    for (std::size_t i = 0; i < bytes; ++i) {
        state = state * 1664525u + 1013904223u;
        const auto byte = static_cast<std::uint8_t>(state >> 24);
        texture.pixels[i] = i % 4 == 3 ? (byte < 64 ? 0 : 255) : byte;
    }
    return texture;
}

class MipmapsAsGlu : public testing::TestWithParam<ImageCase> {
protected:
    void SetUp() override {
        ensureGlContext();
        // The game initialises GLEW with its context; the upload asks GLEW
        // whether immutable storage is there.
        ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
        if (!(GLEW_VERSION_4_2 || GLEW_ARB_texture_storage))
            GTEST_SKIP() << "no immutable texture storage: every upload goes through GLU";
    }
};

TEST_P(MipmapsAsGlu, EveryLevelHasGlusBytes) {
    const ImageCase& image = GetParam();
    constexpr GLuint Uploaded = 41, Reference = 42;
    Texture texture = noise(image.width, image.height, Uploaded);
    const std::vector<std::uint8_t> pixels(
        texture.pixels.get(), texture.pixels.get() + std::size_t{image.width} * image.height * 4);
    uploadTexture(texture);
    EXPECT_EQ(texture.pixels, nullptr) << "the driver holds the pixels now";
    GLint immutable = GL_FALSE;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
    EXPECT_EQ(immutable == GL_TRUE, image.storedAtOnce);

    // What the upload did before it stored levels of its own.
    glBindTexture(GL_TEXTURE_2D, Reference);
    const auto width = static_cast<GLsizei>(image.width);
    const auto height = static_cast<GLsizei>(image.height);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    // The same with the levels made beforehand and handed in.
    constexpr GLuint MadeBeforehand = 44;
    Texture again = noise(image.width, image.height, MadeBeforehand);
    const TextureMipmaps mipmaps(again.pixels.get(), image.width, image.height);
    uploadTexture(again, &mipmaps);

    const std::vector<std::vector<GLubyte>> expected = levelsOf(Reference);
    for (const GLuint name : {Uploaded, MadeBeforehand}) {
        const std::vector<std::vector<GLubyte>> got = levelsOf(name);
        ASSERT_EQ(got.size(), expected.size()) << "texture " << name;
        for (std::size_t level = 0; level < got.size(); ++level)
            EXPECT_TRUE(got[level] == expected[level]) << "texture " << name << " level " << level;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(
    Images, MipmapsAsGlu,
    testing::Values(ImageCase{"square", 64, 64, true}, ImageCase{"wide", 256, 4, true},
                    ImageCase{"tall", 2, 32, true}, ImageCase{"one_texel", 1, 1, true},
                    ImageCase{"not_a_power_of_two", 12, 4, false}),
    [](const testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

TEST_F(MipmapsAsGlu, ANameGivenTwiceTakesTheLaterImage) {
    Texture first = noise(8, 8, 43);
    uploadTexture(first);
    Texture second = noise(4, 2, 43);
    const std::vector<std::uint8_t> expected(second.pixels.get(), second.pixels.get() + 4 * 2 * 4);
    uploadTexture(second);
    const std::vector<std::vector<GLubyte>> levels = levelsOf(43);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_TRUE(levels[0] == expected);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Width of level 0 of the texture named name; 0 while it has no storage.
GLint storedWidth(GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

// Level 0's first texel of the texture named name, bound and read back.
std::vector<GLubyte> firstTexel(GLuint name) {
    bindTexture(name);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<GLubyte> rgba(static_cast<std::size_t>(width) * height * 4);
    if (rgba.empty())
        return rgba;
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    rgba.resize(4);
    return rgba;
}

TEST_F(Upload, RegisteredTexturesReachTheDriverAtTheirFirstUse) {
    // Three 4 x 2 pictures, a mesh whose list binds the second, and the first
    // one's list name given again for the third, under another GL name.
    const auto picture = [this](const char* name, char grey) {
        return dir.write(name, bmpFile(4, 2, std::string(24, grey)));
    };
    const std::string first = picture("first.bmp", '\x10');
    const std::string meshs = picture("meshs.bmp", '\x20');
    const std::string again = picture("again.bmp", '\x30');
    const std::string textures = dir.write("textures.txt", "pic " + first + " 21\nmeshs " + meshs +
                                                               " 22\npic " + again + " 23\n");
    const std::string mesh = dir.write("m.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0 0 0\n"
                                                "usemtl 22\nf 1/1/1 2/1/1 3/1/1\n");
    const std::string meshes = dir.write("meshes.txt", "m " + mesh + " objmesh\n");
    texturesPath = textures.c_str();
    meshesPath = meshes.c_str();
    ObjMesh::currentTexture = 0;
    AssetRegistry registry;
    ASSERT_FALSE(faultPending());

    // Every name is taken at once, so no other texture can be given one.
    for (GLuint name : {21u, 22u, 23u})
        EXPECT_TRUE(glIsTexture(name)) << name;
    GLuint made[4];
    glGenTextures(4, made);
    for (GLuint name : made)
        EXPECT_TRUE(name < 21 || name > 23) << name;
    glDeleteTextures(4, made);
    // The mesh's list was compiled with its texture stored beforehand: a
    // list would only have recorded the upload.
    EXPECT_EQ(storedWidth(22), 4);
    EXPECT_EQ(storedWidth(21), 0);
    EXPECT_EQ(storedWidth(23), 0);

    const Texture* pic = registry.findTexture("pic");
    EXPECT_EQ(pic->textureId, 23u);
    EXPECT_EQ(firstTexel(23), (std::vector<GLubyte>{0x30, 0x30, 0x30, 255}));
    EXPECT_TRUE(pic->pixels == nullptr) << "kept after its upload";
    // The record the list replaced still shows under its own GL name.
    EXPECT_EQ(firstTexel(21), (std::vector<GLubyte>{0x10, 0x10, 0x10, 255}));
    EXPECT_EQ(firstTexel(22), (std::vector<GLubyte>{0x20, 0x20, 0x20, 255}));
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
