/*
 * Draws HUD text with GLUT's bitmap fonts: drawString sets the raster position once, then glutFont
 * turns the HudFont into a GLUT font handle used for every character.
 */
#include "hud/draw_string.h"

#include <GL/freeglut.h>

namespace {

void* glutFont(HudFont font) {
    switch (font) {
    case HudFont::TimesRoman24:
        return GLUT_BITMAP_TIMES_ROMAN_24;
    case HudFont::Helvetica12:
        return GLUT_BITMAP_HELVETICA_12;
    case HudFont::Helvetica18:
        break;
    }
    // Helvetica18, and any value outside the enum, ends here with Helvetica 18.
    return GLUT_BITMAP_HELVETICA_18;
}

} // namespace

void drawString(HudFont font, const char* text, float x, float y, float z) {
    glRasterPos3f(x, y, z);
    void* handle = glutFont(font);
    for (const char* c = text; *c != '\0'; ++c)
        glutBitmapCharacter(handle, static_cast<unsigned char>(*c));
}
