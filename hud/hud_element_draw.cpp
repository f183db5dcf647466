#include "assets/texture_first_use.h"
#include "hud/draw_string.h"
#include "hud/hud_element.h"
#include "render/vertex_arrays.h"

#include <GL/gl.h>

#include <string>

void HUDTextureElement::draw(int renderMode) {
    if (!visible)
        return;
    glPushMatrix();
    if (renderMode == GL_SELECT)
        glLoadName(textureRef->glName);
    bindTexture(textureRef->glName);
    glColor3f(1.0f, 1.0f, 1.0f);
    // Texture x follows the given corners, so a right-to-left rectangle shows
    // its picture mirrored.
    const float corners[] = {topLeft.x, bottomRight.y, 0.0f,          topLeft.x,
                             topLeft.y, 0.0f,          bottomRight.x, topLeft.y,
                             0.0f,      bottomRight.x, bottomRight.y, 0.0f};
    constexpr float TexCoords[] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};
    drawVertexArray(GL_POLYGON, corners, 0, TexCoords, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
}

void HUDTextElement::draw(int) {
    if (!visible || binding == nullptr || binding->value == nullptr)
        return;
    glPushMatrix();
    glColor3f(colour.x, colour.y, colour.z);
    const std::string text = formatter(*binding);
    drawString(font, text.c_str(), position.x, position.y, position.z);
    glPopMatrix();
}
