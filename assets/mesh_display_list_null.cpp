#include "assets/mesh.h"

// Without a display there is nothing to compile into: the mesh keeps list 0.
void compileDisplayList(Mesh&, bool, int) {}
