#pragma once

// Opens a small GLUT window once per test process, so the tests
// that need a current GL context have one. Needs a display (CTest runs them
// under Xvfb).
void ensureGlContext();

// Waits up to a few seconds until the display named by DISPLAY takes a
// connection. glutInit ends the process at the first refusal, and a virtual
// server that has just started, or is busy, can refuse one for a moment.
void waitForDisplay();

// The context as above, with the whole 64 x 64 window as the viewport and
// identity projection and modelview, so world x and y in -1..1 map straight
// onto window pixels: window x = (x + 1) * 32. Leaves the modelview current.
void openIdentityView();
