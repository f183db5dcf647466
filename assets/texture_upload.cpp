#include "assets/texture.h"
#include "assets/texture_first_use.h"
#include "assets/texture_mipmaps.h"

#include <GL/glew.h>
#include <GL/glu.h>

namespace {

// Whether the texture can be stored in one go with levels of our own, the
// same bytes gluBuild2DMipmaps would make. That takes immutable storage (GL 4.2 or
// ARB_texture_storage, known once GLEW is initialised), a texture object of
// our own (the default texture, name 0, cannot be made immutable), and sides
// that GLU would not rescale: powers of two within the driver's limit.
bool canStoreAtOnce(const Texture& texture) {
    if (!(GLEW_VERSION_4_2 || GLEW_ARB_texture_storage) || texture.textureId == 0)
        return false;
    if (!hasPowerOfTwoSides(texture.width, texture.height))
        return false;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return texture.width <= static_cast<GLuint>(largest) &&
           texture.height <= static_cast<GLuint>(largest);
}

// The driver allocates the whole chain once and takes each level as a copy.
// Specifying level 0 and then letting GLU specify every level again costs a
// second allocation and copy of most textures, besides GLU's own copies.
void storeAtOnce(const Texture& texture, const TextureMipmaps& mipmaps) {
    // A name that the list gives twice is specified again; immutable storage
    // cannot be, so the earlier object is deleted and the name made anew.
    GLint immutable = GL_FALSE;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
    if (immutable == GL_TRUE) {
        const GLuint name = texture.textureId;
        glDeleteTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
    }
    const auto levels = static_cast<GLsizei>(mipmaps.levels().size() + 1);
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, static_cast<GLsizei>(texture.width),
                   static_cast<GLsizei>(texture.height));
    // Rows of whole texels are packed tight, whatever the caller's unpacking.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(texture.width),
                    static_cast<GLsizei>(texture.height), GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.pixels.get());
    GLint level = 1;
    for (const TextureMipmaps::Level& below : mipmaps.levels()) {
        glTexSubImage2D(GL_TEXTURE_2D, level++, 0, 0, static_cast<GLsizei>(below.width),
                        static_cast<GLsizei>(below.height), GL_RGBA, GL_UNSIGNED_BYTE,
                        below.pixels);
    }
    glPopClientAttrib();
}

void buildWithGlu(const Texture& texture) {
    const GLsizei width = static_cast<GLsizei>(texture.width);
    const GLsizei height = static_cast<GLsizei>(texture.height);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels.get());
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                      texture.pixels.get());
}

} // namespace

void uploadTexture(Texture& texture, const TextureMipmaps* mipmaps) {
    glBindTexture(GL_TEXTURE_2D, texture.textureId);
    const bool atOnce = canStoreAtOnce(texture);
    std::unique_ptr<TextureMipmaps> madeHere;
    if (atOnce && !mipmaps) {
        madeHere =
            std::make_unique<TextureMipmaps>(texture.pixels.get(), texture.width, texture.height);
        mipmaps = madeHere.get();
    }
    // Without memory for the levels, GLU may still manage, or report it.
    if (atOnce && mipmaps->made())
        storeAtOnce(texture, *mipmaps);
    else
        buildWithGlu(texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // The driver holds its own copy now; nothing reads the decoded one again.
    texture.pixels.reset();
}

void reserveTextureName(unsigned int textureName) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, textureName);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void bindTexture(unsigned int textureName) {
    prepareTexture(textureName);
    glBindTexture(GL_TEXTURE_2D, textureName);
}
