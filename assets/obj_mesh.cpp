/*
 * Parses a subset of Wavefront OBJ into an ObjMesh, line by line through readMeshLines, and then
 * compiles it. Vertex, texture-coordinate and normal lines append to per-object lists, and face
 * lines look up numbers in those lists, so a face can name only entries given before it. Which
 * face format is expected depends on the vt and vn lines seen so far. A texture number travels
 * from a usemtl line into the shared currentTexture, into textureSlot at each face, and into
 * boundTexture when read ends, which finishLoading compiles with.
 */
#include "assets/mesh.h"
#include "assets/mesh_lines.h"

#include <cstdio>

// Static, so shared by every ObjMesh and carried from file to file within a run.
int ObjMesh::currentTexture = 0;
int ObjMesh::textureSlot = 0;

namespace {

// Result codes, by the kind of line that fell short.
constexpr int ShortTexCoord = -3;
// ShortTexCoord shares -3 with readMeshLines' too-few-lines result, and lineFailed is what tells a
// failing line apart from the end-of-input codes.
constexpr int ShortVertexOrNormal = -4;
constexpr int BadPlainFace = -5;
constexpr int BadNormalFace = -6;
constexpr int BadTexturedFace = -7;
constexpr int Unsupported = -8;
constexpr int ShortUsemtl = -9;

} // namespace

ObjMesh::ObjMesh() {
    resetBox();
    // Clearing the shared slot means a file with no face lines binds texture 0 rather than the
    // previous file's number.
    textureSlot = 0;
}

int ObjMesh::read(std::FILE* file) {
    // Reset on each read because they choose the face format and whether compileDisplayList
    // textures the mesh.
    hasNormals = false;
    hasTexCoords = false;

    // Makes the face from three vertex numbers; the caller's code when a
    // number names no vertex read so far.
    auto makeFace = [this](const int(&numbers)[3], const TexCoord(&texCoords)[3], int code) {
        Vertex* a = numbered(objVertices, numbers[0]);
        Vertex* b = numbered(objVertices, numbers[1]);
        Vertex* c = numbered(objVertices, numbers[2]);
        // OBJ numbers count from 1; a relative (negative) number or 0 gives null here and fails
        // the line.
        if (!a || !b || !c)
            return code;
        addFace(*a, *b, *c, texCoords);
        // Only a successful face copies the number, so usemtl lines after a file's last face do
        // not reach that file's mesh.
        textureSlot = currentTexture;
        return 0;
    };

    // The face form in force depends on the "vn" and "vt" lines seen so far.
    auto parseFace = [&](const char* line) {
        int v[3];
        TexCoord texCoords[3];
        // For example, after a vn line but no vt line, "f 1//1 2//2 3//3" is expected, and a plain
        // "f 1 2 3" fails with BadNormalFace.
        if (!hasNormals && !hasTexCoords) {
            if (std::sscanf(line, "f %d %d %d", &v[0], &v[1], &v[2]) != 3)
                return BadPlainFace;
            return makeFace(v, texCoords, BadPlainFace);
        }
        if (hasNormals && !hasTexCoords) {
            int n[3];
            if (std::sscanf(line, "f %d//%d %d//%d %d//%d", &v[0], &n[0], &v[1], &n[1], &v[2],
                            &n[2]) != 6)
                return BadNormalFace;
            // Normals are only checked to exist; the mesh is drawn with its vertices' averaged
            // normals, not these.
            for (int number : n) {
                if (!numbered(objNormals, number))
                    return BadNormalFace;
            }
            return makeFace(v, texCoords, BadNormalFace);
        }
        if (hasNormals && hasTexCoords) {
            int t[3], n[3];
            if (std::sscanf(line, "f %d/%d/%d %d/%d/%d %d/%d/%d", &v[0], &t[0], &n[0], &v[1], &t[1],
                            &n[1], &v[2], &t[2], &n[2]) != 9)
                return BadTexturedFace;
            for (int i = 0; i < 3; ++i) {
                const TexCoord* texCoord = numbered(objTexCoords, t[i]);
                if (!texCoord)
                    return BadTexturedFace;
                texCoords[i] = *texCoord;
            }
            return makeFace(v, texCoords, BadTexturedFace);
        }
        // Texture coordinates without normals, as in "f 1/1 2/2 3/3", match no form and fail.
        return Unsupported;
    };

    auto parseLine = [&](const char* line) {
        float x, y, z;
        switch (line[0]) {
        case 'v':
            // A "v" followed by a space or tab is a position; "vt" and "vn" are told apart by the
            // second character, and any other v-line fails.
            if (line[1] == ' ' || line[1] == '\t') {
                if (std::sscanf(line, "v %g %g %g", &x, &y, &z) != 3)
                    return ShortVertexOrNormal;
                addVertex(objVertices, x, y, z);
                return 0;
            }
            if (line[1] == 't') {
                hasTexCoords = true;
                // Three numbers are required though only u and v are kept, so "vt 0.5 0.5" fails
                // with ShortTexCoord.
                if (std::sscanf(line, "vt %g %g %g", &x, &y, &z) != 3)
                    return ShortTexCoord;
                objTexCoords.push_back({x, y});
                return 0;
            }
            if (line[1] == 'n') {
                hasNormals = true;
                if (std::sscanf(line, "vn %g %g %g", &x, &y, &z) != 3)
                    return ShortVertexOrNormal;
                objNormals.emplace_back(x, y, z);
                return 0;
            }
            return Unsupported;
        case 'f':
            return parseFace(line);
        case 'u': {
            int texture;
            // Only "usemtl" followed by a number is accepted; for example, "usemtl 3" makes later
            // faces of this and later files bind texture 3.
            if (std::sscanf(line, "usemtl %d", &texture) != 1)
                return ShortUsemtl;
            currentTexture = texture;
            return 0;
        }
        default:
            return Unsupported;
        }
    };

    // Lines starting with #, g, m, s or o are skipped whole, which covers comments, groups,
    // mtllib, smoothing groups and object names.
    const int code = readMeshLines(file, "#gmso", parseLine, lineFailed);
    // Copied even on failure, because another file may be read, and textureSlot changed, before
    // this mesh's finishLoading runs.
    boundTexture = textureSlot;
    if (code < 0)
        return code;
    // Reached only on success, so a failed mesh keeps the centre it was constructed with.
    finish();
    return 0;
}

int ObjMesh::finishLoading(int code) {
    if (code < 0) {
        // Only a failing line prints; the end-of-input codes return silently.
        if (lineFailed) {
            for (int i = 0; i < FailureRepeats; ++i)
                std::fprintf(stderr, "%d\n", code);
        }
        return code;
    }
    // Textured exactly when a vt line was read, and bound to the texture number in force at this
    // file's last face.
    compileDisplayList(*this, hasTexCoords, boundTexture);
    return 0;
}
