/*
 * Loads a mesh from text lines of vertices and faces, then compiles its display list. read parses
 * each line into the vertex list or into a face over three numbered vertices. It calls finish
 * unless the line reader returns a negative code, which finishLoading also passes on.
 */
#include "assets/mesh.h"
#include "assets/mesh_lines.h"

#include <cstdio>

PlyxMesh::PlyxMesh() {
    resetBox();
}

int PlyxMesh::read(std::FILE* file) {
    constexpr int BadLine = -1;
    auto parseLine = [this](const char* line) {
        switch (line[0]) {
        case 'v':
        case 'V': {
            float x, y, z;
            // The line's own number is skipped; all three coordinates must parse.
            if (std::sscanf(line, "Vertex %*d %g %g %g", &x, &y, &z) != 3)
                return BadLine;
            addVertex(vertices, x, y, z);
            return 0;
        }
        case 'f':
        case 'F': {
            int i, j, k;
            if (std::sscanf(line, "Face %*d %d %d %d", &i, &j, &k) != 3)
                return BadLine;
            // An index naming no vertex fails the line instead of adding a face.
            Vertex* a = numbered(vertices, i);
            Vertex* b = numbered(vertices, j);
            Vertex* c = numbered(vertices, k);
            if (!a || !b || !c)
                return BadLine;
            addFace(*a, *b, *c, {});
            return 0;
        }
        default:
            return BadLine;
        }
    };
    bool lineFailed = false;
    const int code = readMeshLines(file, "#", parseLine, lineFailed);
    if (code < 0)
        return code;
    finish();
    return 0;
}

int PlyxMesh::finishLoading(int code) {
    if (code < 0)
        return code;
    compileDisplayList(*this, false, 0);
    return 0;
}
