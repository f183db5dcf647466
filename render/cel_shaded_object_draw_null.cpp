#include "render/cel_shaded_object.h"

// Without a display nothing is drawn.
void CelShadedObject::draw() {}
