#include "render/model.h"

// Without a display nothing is drawn.
void Model::draw() {}

void Model::drawBoundingBox() {}
