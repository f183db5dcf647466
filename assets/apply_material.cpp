/*
 * Sets a material's ambient, diffuse, specular and shininess for fixed-function lighting on front
 * faces.
 */
#include "assets/material.h"

#include <GL/gl.h>

void applyMaterial(const Material& material) {
    glMaterialfv(GL_FRONT, GL_AMBIENT, material.ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, material.diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, material.specular);
    glMaterialf(GL_FRONT, GL_SHININESS, material.shininess);
}
