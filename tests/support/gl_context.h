#pragma once

// Opens a small GLUT window once per test process, so the tests
// that need a current GL context have one. Needs a display (CTest runs them
// under Xvfb).
void ensureGlContext();
