/*
 * Model drawing for builds with a display. Both draw methods push the model's transform with
 * pushModelTransform, draw in mesh coordinates and pop it afterwards, so the modelview stack ends
 * as it started.
 */
#include "render/model.h"

#include "assets/material.h"
#include "assets/mesh.h"

#include <GL/gl.h>

void pushModelTransform(const Model& model) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // GL post-multiplies, so vertices take these steps in reverse order: centring first, then
    // orientation, scale and finally position.
    glTranslatef(model.position.x, model.position.y, model.position.z);
    glScalef(model.scale.x, model.scale.y, model.scale.z);
    glMultMatrixf(model.orientation);
    const Vector3& centre = model.mesh->centre;
    glTranslatef(-centre.x, -centre.y, -centre.z);
}

void Model::draw() {
    pushModelTransform(*this);
    applyMaterial(*material);
    glCallList(mesh->displayList);
    // Pops the matrix pushModelTransform pushed.
    glPopMatrix();
}

void Model::drawBoundingBox() {
    pushModelTransform(*this);
    const GLfloat red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat shininess = 1.0f;
    // Only front faces take the red material.
    glMaterialfv(GL_FRONT, GL_AMBIENT, red);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, red);
    glMaterialfv(GL_FRONT, GL_SPECULAR, red);
    glMaterialfv(GL_FRONT, GL_SHININESS, &shininess);

    const Vector3& lo = mesh->boxMin;
    const Vector3& hi = mesh->boxMax;
    // One loop over the edges of the box: 'h' takes the maximum of its
    // axis, 'l' the minimum.
    static const char* const Corners[24] = {
        "hhh", "hlh", "llh", "lhh", "hhl", "hll", "lll", "lhl", "hhh", "hhl", "hll", "hlh",
        "lhh", "lhl", "lll", "llh", "hhh", "lhh", "lhl", "hhl", "lll", "llh", "hlh", "hll",
    };
    glBegin(GL_LINE_LOOP);
    for (const char* corner : Corners) {
        // Each letter chooses boxMax or boxMin for its axis; the corners are in mesh coordinates,
        // so the pushed matrix turns the box with the model.
        glVertex3f(corner[0] == 'h' ? hi.x : lo.x, corner[1] == 'h' ? hi.y : lo.y,
                   corner[2] == 'h' ? hi.z : lo.z);
    }
    glEnd();
    glPopMatrix();
}
