#include "render/cel_shaded_object.h"

#include "assets/content_names.h"
#include "assets/material.h"
#include "assets/mesh.h"
#include "render/camera.h"
#include "render/gl_capabilities.h"
#include "render/outline_edges.h"
#include "render/shader_profiles.h"
#include "render/vertex_arrays.h"

#include <GL/glew.h>

#include <vector>

namespace {

// Shared by every outlined object and refilled each time one is drawn, so the
// outline allocates only while some mesh needs more edges than any before it.
std::vector<OutlineEdge> outlineEdges;
// The same edges as line ends, x, y, z each, for one draw call.
std::vector<float> outlineLines;

} // namespace

void CelShadedObject::draw() {
    pushModelTransform(*this);
    applyMaterial(*material);

    if (toonShaded) {
        applyProfile(ContentNames::ToonProfile);
        glCallList(mesh->displayList);
        useFixedFunctionPipeline();
    } else {
        glCallList(mesh->displayList);
    }

    const Vector3 view = outlineViewDirection(orientation, position, camera.eye);
    selectOutlineEdges(mesh->faces, view, outlineEdges);
    // The outline's colour, width and material stay set afterwards; whatever
    // is drawn next sets its own.
    applyMaterial(Outline);
    glLineWidth(outlineWidth);
    glDisable(GL_LIGHTING);
    glColor3f(0.0f, 0.0f, 0.0f);
    outlineLines.clear();
    for (const OutlineEdge& edge : outlineEdges) {
        for (const Vector3* end : {edge.from, edge.to})
            outlineLines.insert(outlineLines.end(), {end->x, end->y, end->z});
    }
    drawVertexArray(GL_LINES, outlineLines.data(), 0, nullptr,
                    static_cast<int>(outlineEdges.size() * 2));
    glEnable(GL_LIGHTING);
    glPopMatrix();
}
