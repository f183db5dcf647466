/*
 * Tests two text mesh loaders: PlyxMesh, which reads "Vertex" and "Face" records, and ObjMesh,
 * which reads v, vn, vt, f and usemtl lines. Both load from a FILE* and return 0 or a negative
 * code. Each case writes its text into a temporary file with fileWith, loads it into a fresh mesh
 * and closes the file. Later tests check what loading builds: face normals, vertex normals
 * averaged from those faces, the bounding box and centre, and texture coordinates. They also check
 * the static texture numbers that ObjMesh carries from one load to the next. ObjMesh writes its
 * code to stderr when a line fails, so those tests capture stderr.
 */
#include "assets/mesh.h"

#include "tests/assets/scratch_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// One input file: a label printed when the check fails, the file's text, and the code load must
// return.
struct MeshCase {
    const char* what;
    std::string text;
    int code;
};

// Shared by both mesh types; fileWith leaves the stream at its end, so these results depend on
// load rewinding it, and the file is closed whatever code comes back.
template <class MeshType> int loadText(MeshType& mesh, const std::string& text) {
    std::FILE* file = fileWith(text);
    const int code = mesh.load(file);
    std::fclose(file);
    return code;
}

// Vertices 1 to 3 at the origin and one unit along x and along y, so face 1 2 3 has the normal +z.
const std::string Triangle = "Vertex 1 0 0 0\nVertex 2 1 0 0\nVertex 3 0 1 0\n";

TEST(PlyxMeshLoad, GivesTheCodeOfEachFile) {
    // Here -1 marks a line that fails to parse or names a vertex not yet read. -3 is given for
    // each file that ends without a face line. The face's own number (9) is never checked.
    const std::vector<MeshCase> cases = {
        {"three vertices and a face", Triangle + "Face 1 1 2 3\n", 0},
        {"lower-case vertex fails the literal", "Vertex 1 0 0 0\nvertex 2 1 0 0\n", -1},
        {"upper-case F face", Triangle + "Face 9 3 2 1\n", 0},
        {"no line end on the last line", Triangle + "Face 1 1 2 3", 0},
        {"three lines only", Triangle, -3},
        {"comments are not counted", "# a\n" + Triangle + "# b\n", -3},
        {"comment among the records", "# made by hand\n" + Triangle + "#\nFace 1 1 2 3\n", 0},
        {"blank line", Triangle + "\nFace 1 1 2 3\n", -1},
        {"vertex short of a number", "Vertex 1 0 0\n" + Triangle, -1},
        {"face short of a number", Triangle + "Face 1 1 2\n", -1},
        {"face naming a vertex not read yet", Triangle + "Face 1 1 2 4\n", -1},
        {"face naming vertex 0", Triangle + "Face 1 0 1 2\n", -1},
        {"face naming a negative vertex", Triangle + "Face 1 -1 1 2\n", -1},
        {"face before its vertices", "Face 1 1 2 3\n" + Triangle, -1},
        {"unknown record", Triangle + "Edge 1 1 2\n", -1},
        {"empty file", "", -3},
        // A line over 255 characters is read in pieces: the comment's tail
        // is parsed as a line of its own and is not a record.
        {"over-long comment", "#" + std::string(300, 'x') + "\n" + Triangle + "Face 1 1 2 3\n", -1},
    };
    for (const MeshCase& c : cases) {
        // A fresh mesh per case, so vertices left by an earlier case cannot satisfy a face.
        PlyxMesh mesh;
        EXPECT_EQ(loadText(mesh, c.text), c.code) << c.what;
    }
}

TEST(ObjMeshLoad, GivesTheCodeOfEachFile) {
    const std::string v = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    const std::string vn = "vn 0 0 1\n";
    const std::string vt = "vt 0 0 0\nvt 1 0 0\nvt 0 1 0\n";
    // The codes pinned here are -4 for a short v or vn line and -5 for a plain face that is short
    // or names an unread vertex. Once a vn line is seen, -6 marks a face not in "a//n" form or
    // naming an unread normal. Once vt lines are also seen, -7 marks a face not in "a/t/n" form.
    // -8 marks an unknown line, a blank line, or vt without vn, and -9 marks usemtl without a
    // number.
    const std::vector<MeshCase> cases = {
        {"plain faces", v + "f 1 2 3\n", 0},
        {"groups, materials, smoothing, objects and comments are skipped",
         "# x\ng a\nmtllib a.mtl\ns 1\no thing\n" + v, -3},
        {"faces with normals", v + vn + "f 1//1 2//1 3//1\n", 0},
        {"plain face after a normal", v + vn + "f 1 2 3\n", -6},
        {"normal number not read", v + vn + "f 1//1 2//2 3//1\n", -6},
        {"normal number 0", v + vn + "f 1//0 2//1 3//1\n", -6},
        {"textured faces", v + vn + vt + "f 1/1/1 2/2/1 3/3/1\n", 0},
        {"normal numbers of a textured face are not checked", v + vn + vt + "f 1/1/9 2/2/9 3/3/9\n",
         0},
        {"texture coordinate not read", v + vn + vt + "f 1/1/1 2/4/1 3/3/1\n", -7},
        {"textured face in the normal form", v + vn + vt + "f 1//1 2//1 3//1\n", -7},
        {"texture coordinates without normals", v + vt + "f 1 2 3\n", -8},
        {"short texture coordinate", v + "vt 0.5 0.5\n", -3},
        {"short vertex", "v 1 2\n" + v, -4},
        {"short normal", v + "vn 0 1\n", -4},
        {"short plain face", v + "f 1 2\n", -5},
        {"plain face naming a vertex not read", v + "f 1 2 4\n", -5},
        {"face before its vertices", "f 1 2 3\n" + v, -5},
        {"usemtl without a number", v + "usemtl skin\nf 1 2 3\n", -9},
        {"usemtl with a number", v + "usemtl 3\nf 1 2 3\n", 0},
        {"any other u word", v + "use 3\n", -9},
        {"blank line", v + "\nf 1 2 3\n", -8},
        {"v followed by another letter", v + "vp 1 2 3\n", -8},
        {"unknown first letter", v + "l 1 2\n", -8},
        {"three vertices only", v, -3},
        {"empty file", "", -3},
    };
    for (const MeshCase& c : cases) {
        ObjMesh mesh;
        // Each failing ObjMesh case writes its code to stderr; capturing keeps it off the test
        // output.
        CaptureStderr();
        EXPECT_EQ(loadText(mesh, c.text), c.code) << c.what;
        // The text is thrown away; reading it ends this capture so the next case can start its
        // own.
        GetCapturedStderr();
    }
}

// The form of a face follows the "vn" and "vt" lines seen in the same file
// only, even when those lines themselves fail.
TEST(ObjMeshLoad, FaceFormFollowsTheLinesOfThisFileOnly) {
    ObjMesh first;
    CaptureStderr();
    // This mesh's vn line calls for the "a//n" form; the next mesh is separate, and its plain face
    // still loads, so the form is not shared between objects.
    EXPECT_EQ(loadText(first, "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n"), 0);
    ObjMesh second;
    EXPECT_EQ(loadText(second, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"), 0);
    EXPECT_EQ(GetCapturedStderr(), "");

    ObjMesh failed;
    CaptureStderr();
    // The vn line is short and fails with -4, yet hasNormals is already true: seeing the line sets
    // the flag whether or not its numbers parse.
    EXPECT_EQ(loadText(failed, "vn 1\n"), -4);
    GetCapturedStderr();
    EXPECT_TRUE(failed.hasNormals);
}

TEST(ObjMeshLoad, WritesTheCodeFiveHundredTimesBeforeAFailure) {
    ObjMesh mesh;
    CaptureStderr();
    // A plain face after a vn line fails with -6, and the expected text is "-6" and a newline
    // written 500 times.
    EXPECT_EQ(loadText(mesh, "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1 2 3\n"), -6);
    std::string expected;
    for (int i = 0; i < 500; ++i)
        expected += "-6\n";
    EXPECT_EQ(GetCapturedStderr(), expected);

    // Running out of lines is not a line failure: nothing is written.
    ObjMesh tooShort;
    CaptureStderr();
    // A single vertex line ends with -3, and stderr stays empty.
    EXPECT_EQ(loadText(tooShort, "v 0 0 0\n"), -3);
    EXPECT_EQ(GetCapturedStderr(), "");
}

// A stream that cannot be read (here, one opened for writing only) is a read
// error, not a short file, and an OBJ mesh writes nothing for it.
TEST(MeshLoad, UnreadableStreamIsAReadError) {
    // A stream opened only for writing fails on read instead of reaching end of file, which the
    // loaders tell apart from a short file.
    std::FILE* writeOnly = std::fopen("/dev/null", "w");
    ASSERT_NE(writeOnly, nullptr);
    PlyxMesh plyx;
    EXPECT_EQ(plyx.load(writeOnly), -2);
    ObjMesh obj;
    CaptureStderr();
    // -2 for both types, and unlike its line failures ObjMesh writes no code for this one.
    EXPECT_EQ(obj.load(writeOnly), -2);
    EXPECT_EQ(GetCapturedStderr(), "");
    std::fclose(writeOnly);
}

TEST(MeshGeometry, FaceAndVertexNormals) {
    PlyxMesh mesh;
    ASSERT_EQ(loadText(mesh, Triangle + "Face 1 1 2 3\n"), 0);
    ASSERT_EQ(mesh.faces.size(), 1u);
    const Face& face = mesh.faces[0];
    EXPECT_FLOAT_EQ(face.normal.x, 0.0f);
    EXPECT_FLOAT_EQ(face.normal.y, 0.0f);
    EXPECT_FLOAT_EQ(face.normal.z, 1.0f);
    for (const Vertex* corner : face.corners) {
        const Vector3 n = vertexNormal(*corner);
        EXPECT_FLOAT_EQ(n.x, 0.0f);
        EXPECT_FLOAT_EQ(n.y, 0.0f);
        EXPECT_FLOAT_EQ(n.z, 1.0f);
    }
    // Corners are pointers into mesh.vertices, so adding vertices after loading could leave them
    // dangling.
    EXPECT_EQ(face.corners[0], &mesh.vertices[0]);
    EXPECT_EQ(face.corners[2], &mesh.vertices[2]);
    // A PLYX face has no texture coordinates, so each corner holds u and v of -1.
    for (const TexCoord& t : face.texCoords) {
        EXPECT_EQ(t.u, -1.0f);
        EXPECT_EQ(t.v, -1.0f);
    }
}

TEST(MeshGeometry, SharedVertexTakesTheUnnormalisedMean) {
    // Face 1 lies in the x-y plane (normal +z), face 2 in the y-z plane
    // (normal +x); vertex 1 at the origin belongs to both.
    PlyxMesh mesh;
    ASSERT_EQ(loadText(mesh, "Vertex 1 0 0 0\nVertex 2 1 0 0\nVertex 3 0 1 0\n"
                             "Vertex 4 0 0 1\nFace 1 1 2 3\nFace 2 1 3 4\n"),
              0);
    // Face 1 gives +z. Face 2 runs through (0,0,0), (0,1,0) and (0,0,1): (0,1,0) x (0,0,1) =
    // (1,0,0). The mean is (0.5, 0, 0.5), about 0.707 long, and is not scaled back to unit length.
    const Vector3 shared = vertexNormal(mesh.vertices[0]);
    EXPECT_FLOAT_EQ(shared.x, 0.5f);
    EXPECT_FLOAT_EQ(shared.y, 0.0f);
    EXPECT_FLOAT_EQ(shared.z, 0.5f);
    // Vertex 4 lies only on face 2, so its normal is that face's +x unchanged.
    const Vector3 lone = vertexNormal(mesh.vertices[3]);
    EXPECT_FLOAT_EQ(lone.x, 1.0f);
    EXPECT_EQ(mesh.vertices[0].faces.size(), 2u);
}

TEST(MeshGeometry, DegenerateFaceKeepsAZeroNormalAndLoadingGoesOn) {
    PlyxMesh mesh;
    CaptureStderr();
    // Face 1 1 2 names vertex 1 twice, so its cross product is zero. Normalising reports it on
    // stderr and leaves the normal (0,0,0), and the next face still loads.
    EXPECT_EQ(loadText(mesh, Triangle + "Face 1 1 1 2\nFace 2 1 2 3\n"), 0);
    EXPECT_EQ(GetCapturedStderr(), "Normalizing zero length vector\n");
    EXPECT_FLOAT_EQ(mesh.faces[0].normal.x, 0.0f);
    EXPECT_FLOAT_EQ(mesh.faces[0].normal.y, 0.0f);
    EXPECT_FLOAT_EQ(mesh.faces[0].normal.z, 0.0f);
}

TEST(MeshGeometry, BoxAndCentre) {
    ObjMesh obj;
    ASSERT_EQ(loadText(obj, "v 3 0 2\nv -1 4 0\nv 0 1 -2\nf 1 2 3\n"), 0);
    PlyxMesh plyx;
    ASSERT_EQ(loadText(plyx, "Vertex 1 3 0 2\nVertex 2 -1 4 0\nVertex 3 0 1 -2\nFace 1 1 2 3\n"),
              0);
    // x spans -1 to 3, y 0 to 4 and z -2 to 2. The centre (1, 2, 0) is the middle of the box, not
    // the mean of the vertices, which would give x = 2/3.
    for (const Mesh* mesh : {static_cast<const Mesh*>(&obj), static_cast<const Mesh*>(&plyx)}) {
        EXPECT_FLOAT_EQ(mesh->boxMin.x, -1.0f);
        EXPECT_FLOAT_EQ(mesh->boxMin.y, 0.0f);
        EXPECT_FLOAT_EQ(mesh->boxMin.z, -2.0f);
        EXPECT_FLOAT_EQ(mesh->boxMax.x, 3.0f);
        EXPECT_FLOAT_EQ(mesh->boxMax.y, 4.0f);
        EXPECT_FLOAT_EQ(mesh->boxMax.z, 2.0f);
        EXPECT_FLOAT_EQ(mesh->centre.x, 1.0f);
        EXPECT_FLOAT_EQ(mesh->centre.y, 2.0f);
        EXPECT_FLOAT_EQ(mesh->centre.z, 0.0f);
    }
    // An OBJ mesh keeps its vertices in its own list.
    EXPECT_EQ(obj.objVertices.size(), 3u);
    EXPECT_TRUE(obj.vertices.empty());
}

TEST(ObjMeshTextures, TexturedFacesCarryTheirCoordinates) {
    ObjMesh mesh;
    ASSERT_EQ(loadText(mesh, "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\n"
                             "vt 0.25 0.5 0\nvt 0.75 0.125 9\nf 3/2/1 1/1/1 2/2/1\n"),
              0);
    const Face& face = mesh.faces[0];
    // Face 3/2/1 1/1/1 2/2/1: corner 0 is vertex 3 with vt 2 (0.75, 0.125), and corner 1 is vertex
    // 1 with vt 1 (0.25, 0.5); the third vt number, 9, is not kept.
    EXPECT_FLOAT_EQ(face.texCoords[0].u, 0.75f);
    EXPECT_FLOAT_EQ(face.texCoords[0].v, 0.125f);
    EXPECT_FLOAT_EQ(face.texCoords[1].u, 0.25f);
    EXPECT_FLOAT_EQ(face.texCoords[1].v, 0.5f);
    EXPECT_EQ(face.corners[0], &mesh.objVertices[2]);
    EXPECT_EQ(mesh.objNormals.size(), 1u);
    EXPECT_TRUE(mesh.hasTexCoords);
    EXPECT_TRUE(mesh.hasNormals);
}

TEST(ObjMeshTextures, TextureNumberCarriesOverToLaterFiles) {
    const std::string textured = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0 0 0\n";
    // Both numbers are static, so they are reset here or usemtl lines from earlier tests would
    // carry in.
    ObjMesh::currentTexture = 0;
    ObjMesh first;
    ASSERT_EQ(loadText(first, textured + "usemtl 7\nf 1/1/1 2/1/1 3/1/1\n"), 0);
    EXPECT_EQ(ObjMesh::textureSlot, 7);

    // No "usemtl": the number the first file left is used.
    ObjMesh second;
    // Constructing a new ObjMesh brought textureSlot back to 0, while currentTexture still holds
    // the 7 from the first file.
    EXPECT_EQ(ObjMesh::textureSlot, 0);
    ASSERT_EQ(loadText(second, textured + "f 1/1/1 2/1/1 3/1/1\n"), 0);
    EXPECT_EQ(ObjMesh::textureSlot, 7);

    // The slot takes the number in force at the last face line.
    ObjMesh third;
    ASSERT_EQ(loadText(third, textured + "f 1/1/1 2/1/1 3/1/1\nusemtl 4\n"), 0);
    // The usemtl after the last face changes currentTexture to 4 but not the slot already set.
    EXPECT_EQ(ObjMesh::textureSlot, 7);
    EXPECT_EQ(ObjMesh::currentTexture, 4);
}

TEST(EmptyMesh, HasItsFixedBoxAndLoadsNothing) {
    Utility::EmptyMesh mesh;
    // A fixed 0.5 by 1 by 0.5 box centred on the origin, with display list 0.
    EXPECT_FLOAT_EQ(mesh.boxMax.x - mesh.boxMin.x, 0.5f);
    EXPECT_FLOAT_EQ(mesh.boxMax.y - mesh.boxMin.y, 1.0f);
    EXPECT_FLOAT_EQ(mesh.boxMax.z - mesh.boxMin.z, 0.5f);
    EXPECT_FLOAT_EQ(mesh.centre.x, 0.0f);
    EXPECT_FLOAT_EQ(mesh.centre.y, 0.0f);
    EXPECT_FLOAT_EQ(mesh.centre.z, 0.0f);
    EXPECT_EQ(mesh.displayList, 0u);

    testing::internal::CaptureStdout();
    // load ignores its stream, even a null one, prints to stdout and returns 0 with no faces.
    EXPECT_EQ(mesh.load(nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Not Supported\n");
    EXPECT_TRUE(mesh.faces.empty());
}

} // namespace
