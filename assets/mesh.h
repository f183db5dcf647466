#pragma once

#include "render/vector3.h"

#include <cstdio>
#include <deque>
#include <vector>

struct Face;

struct Vertex {
    Vector3 position;
    // The cached average normal; only meaningful while normalStale is clear.
    Vector3 normal{0.0f, 1.0f, 0.0f};
    bool normalStale = true;
    // Every face that uses this vertex, in the order the faces were made.
    std::vector<Face*> faces;
};

// One (u, v) pair; -1 in both when the file gives none.
struct TexCoord {
    float u = -1.0f;
    float v = -1.0f;
};

// A triangle. Its corners point into the vertex list of the mesh that owns it.
struct Face {
    Vertex* corners[3] = {nullptr, nullptr, nullptr};
    // Unit normal of the counter-clockwise side a -> b -> c; zero when degenerate.
    Vector3 normal;
    // Per-corner normal overrides. No reader sets them, so every corner takes
    // its vertex's average normal.
    const Vector3* cornerNormals[3] = {nullptr, nullptr, nullptr};
    TexCoord texCoords[3];
};

// The normal a vertex is drawn with: the cached one when it is fresh, else the
// mean of its faces' normals. The mean is not renormalised, so it is shorter
// than 1 where the faces disagree.
Vector3 vertexNormal(const Vertex& vertex);

// A triangle mesh read from a text file and compiled into one display list.
// Faces and vertices live in deques so the pointers between them stay valid
// while a file is being read.
class Mesh {
public:
    virtual ~Mesh() = default;
    // Reads the whole of file from its start and compiles the display list:
    // read, then finishLoading. Returns 0, or a negative code when the file
    // cannot be read. The caller opens and closes the file.
    virtual int load(std::FILE* file);
    // The part of load that neither calls OpenGL nor prints, so that start-up
    // can read the mesh files on another thread while the window opens. Reads
    // nothing unless a kind of mesh says otherwise.
    virtual int read(std::FILE* file);
    // The rest of load, on the thread with the GL context, given what read
    // returned: prints what a failed read prints, or compiles the display
    // list. Returns code.
    virtual int finishLoading(int code);

    std::deque<Face> faces;
    std::deque<Vertex> vertices;
    Vector3 centre;
    Vector3 boxMin;
    Vector3 boxMax;
    // 0 until the list is built (and always 0 in builds without a display).
    unsigned int displayList = 0;

protected:
    // Starts the box inside out, so that the first vertex sets both corners.
    void resetBox();
    // Appends a vertex to list and widens the box around it.
    void addVertex(std::deque<Vertex>& list, float x, float y, float z);
    // Makes the triangle a -> b -> c with the given texture coordinates.
    Face& addFace(Vertex& a, Vertex& b, Vertex& c, const TexCoord (&texCoords)[3]);
    // The centre of the box.
    void finish();
};

// Compiles mesh into a new display list and stores its name in displayList.
// A textured list turns on decal texturing with the given texture name and the
// MeshDefault material around the triangles. Builds without a display link a
// version that does nothing.
void compileDisplayList(Mesh& mesh, bool textured, int texture);

// The plain format: "Vertex <n> x y z" and "Face <n> a b c" lines, "#" comments.
class PlyxMesh : public Mesh {
public:
    PlyxMesh();
    // Any line it cannot parse gives -1.
    int read(std::FILE* file) override;
    int finishLoading(int code) override;
};

// A subset of Wavefront OBJ: v, vt, vn, f and usemtl lines.
class ObjMesh : public Mesh {
public:
    ObjMesh();
    int read(std::FILE* file) override;
    // A failing line writes its code FailureRepeats times to standard error.
    int finishLoading(int code) override;

    std::deque<Vertex> objVertices;
    std::vector<Vector3> objNormals;
    std::vector<TexCoord> objTexCoords;
    bool hasNormals = false;
    bool hasTexCoords = false;

    // The texture number of the last "usemtl" line read by any OBJ file of the
    // run. Never reset between files: a file without "usemtl" takes the
    // number the previous files left.
    static int currentTexture;
    // The texture a textured mesh binds: set to 0 by every constructor and to
    // currentTexture by every face line.
    static int textureSlot;
    // textureSlot as this file's read left it, for its display list: another
    // file may be read before the list is compiled.
    int boundTexture = 0;
    // Whether read stopped at a line it could not parse.
    bool lineFailed = false;

    // How many times a failing load writes its code to standard error.
    static constexpr int FailureRepeats = 500;
};

namespace Utility {

// Stands for "no mesh": a fixed box half a unit wide and deep and one unit
// high around the origin, no faces, and no display list (calling list 0 draws
// nothing).
class EmptyMesh : public Mesh {
public:
    EmptyMesh();
    // Reads nothing; finishing prints "Not Supported".
    int finishLoading(int code) override;
};

} // namespace Utility
