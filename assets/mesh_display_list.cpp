#include "assets/material.h"
#include "assets/mesh.h"
#include "assets/texture_first_use.h"

#include <GL/gl.h>

void compileDisplayList(Mesh& mesh, bool textured, int texture) {
    // Uploaded now: inside the list the upload would be recorded, not made.
    // A number no list record gives is made a texture object all the same,
    // so that no name the driver hands out later (the kept scenery's) is one
    // this list binds.
    if (textured) {
        prepareTexture(static_cast<unsigned int>(texture));
        reserveTextureName(static_cast<unsigned int>(texture));
    }
    mesh.displayList = glGenLists(1);
    glNewList(mesh.displayList, GL_COMPILE);
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        applyMaterial(MeshDefault);
    }
    glBegin(GL_TRIANGLES);
    for (const Face& face : mesh.faces) {
        for (int i = 0; i < 3; ++i) {
            const TexCoord& texCoord = face.texCoords[i];
            if (!(texCoord.u < 0.0f))
                glTexCoord2f(texCoord.u, texCoord.v);
            const Vector3 normal =
                face.cornerNormals[i] ? *face.cornerNormals[i] : vertexNormal(*face.corners[i]);
            glNormal3f(normal.x, normal.y, normal.z);
            const Vector3& position = face.corners[i]->position;
            glVertex3f(position.x, position.y, position.z);
        }
    }
    glEnd();
    if (textured)
        glDisable(GL_TEXTURE_2D);
    glEndList();
}
