#include "assets/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>

void uploadTexture(const Texture& texture) {
    const GLsizei width = static_cast<GLsizei>(texture.width);
    const GLsizei height = static_cast<GLsizei>(texture.height);
    glBindTexture(GL_TEXTURE_2D, texture.textureId);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels.get());
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                      texture.pixels.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}
