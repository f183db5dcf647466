#pragma once

// Anything that a selection pass may draw is drawn from vertex arrays in our
// own memory, never between glBegin and glEnd: Mesa's software driver keeps
// the buffer behind immediate-mode vertices alive for good once a selection
// pass has drawn from it, which cost some hundred KiB for every click.

// Draws count vertices as primitive (a GL primitive type) with glDrawArrays. positions: x, y, z as
// floats, each vertex stride bytes after the one before (0 when packed);
// texCoords, when not null, two packed floats a vertex.
void drawVertexArray(unsigned primitive, const float* positions, int stride, const float* texCoords,
                     int count);
