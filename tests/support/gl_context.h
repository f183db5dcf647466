#pragma once

// Opens a small GLUT window once per test process, so the tests
// that need a current GL context have one. Needs a display (CTest runs them
// under Xvfb).
void ensureGlContext();

// The context as above, with the whole 64 x 64 window as the viewport and
// identity projection and modelview, so world x and y in -1..1 map straight
// onto window pixels: window x = (x + 1) * 32. Leaves the modelview current.
void openIdentityView();
