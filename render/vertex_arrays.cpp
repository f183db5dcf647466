/*
 * Draws one batch from client-side arrays, enabling each array only for this call and disabling it
 * afterwards, so no array state leaks into later drawing.
 */
#include "render/vertex_arrays.h"

#include <GL/gl.h>

void drawVertexArray(unsigned primitive, const float* positions, int stride, const float* texCoords,
                     int count) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, positions);
    if (texCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    }
    glDrawArrays(primitive, 0, count);
    if (texCoords)
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
