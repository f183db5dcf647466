/*
 * Reads one back-buffer pixel as three bytes, returned as ints.
 */
#include "tests/render/read_pixel.h"

#include <GL/gl.h>

Rgb readPixel(int x, int y) {
    unsigned char rgb[3];
    glReadBuffer(GL_BACK);
    // Packs rows unpadded to fit the three-byte array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}
