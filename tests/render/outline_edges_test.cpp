/*
 * Tests selectOutlineEdges and outlineViewDirection. A single hand-built triangle, whose corners
 * carry chosen normals, shows which corner pairs become edges depending on the sign of each
 * normal's dot product with the view. A cube written as text and loaded into a PlyxMesh checks
 * edge counts on a closed mesh, the cached vertex normals, a zero view, and reuse of the output
 * vector across frames. The outlineViewDirection tests check that the direction from the eye to
 * the object is expressed in the object's turned frame.
 */
#include "render/outline_edges.h"

#include "assets/mesh.h"
#include "render/matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using CornerPair = std::pair<int, int>;

// One triangle whose corners carry their own normals (0, 0, facing[k]), seen
// along +z: each corner's facing value is its dot product with the view.
std::vector<CornerPair> edgesOfTriangle(const float (&facing)[3]) {
    // The face stores pointers into vertices and normals, so both must outlive the call below.
    std::deque<Vertex> vertices(3);
    vertices[0].position = Vector3(0, 0, 0);
    vertices[1].position = Vector3(1, 0, 0);
    vertices[2].position = Vector3(0, 1, 0);
    Vector3 normals[3];
    std::deque<Face> faces(1);
    for (int k = 0; k < 3; ++k) {
        normals[k] = Vector3(0, 0, facing[k]);
        faces[0].corners[k] = &vertices[k];
        faces[0].cornerNormals[k] = &normals[k];
    }
    std::vector<OutlineEdge> edges;
    // With the view along +z, each corner's dot product is just its facing value.
    selectOutlineEdges(faces, Vector3(0, 0, 1), edges);

    // Maps an edge endpoint back to a corner index by address, giving -1 when it is not a vertex's
    // own position field.
    auto cornerOf = [&](const Vector3* position) {
        for (int k = 0; k < 3; ++k)
            if (position == &vertices[k].position)
                return k;
        return -1;
    };
    std::vector<CornerPair> pairs;
    for (const OutlineEdge& edge : edges)
        pairs.emplace_back(cornerOf(edge.from), cornerOf(edge.to));
    return pairs;
}

TEST(SelectOutlineEdges, EmitsTheEdgesBetweenCornersFacingApart) {
    struct Case {
        const char* what;
        float facing[3];
        std::vector<CornerPair> edges;
    };
    // An edge is selected when its corners' facing values differ in sign, and zero counts as apart
    // from both signs. Edges are listed as (0, 1), (0, 2), (1, 2), with the lower index first, and
    // vector equality checks that order.
    const std::vector<Case> cases = {
        {"all towards the camera", {-1, -0.5f, -0.1f}, {}},
        {"all away from the camera", {1, 0.5f, 0.1f}, {}},
        {"corner 0 turned away", {1, -1, -1}, {{0, 1}, {0, 2}}},
        {"corner 1 turned away", {-1, 1, -1}, {{0, 1}, {1, 2}}},
        {"corner 2 turned away", {-1, -1, 1}, {{0, 2}, {1, 2}}},
        {"corner 0 edge-on", {0, -1, -1}, {{0, 1}, {0, 2}}},
        {"one edge-on, the others apart", {-1, 0.5f, 0}, {{0, 1}, {0, 2}, {1, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(edgesOfTriangle(c.facing), c.edges) << c.what;
}

// A cube from -1 to 1 on every axis, two outward-wound triangles a side.
std::string cubeFile() {
    // Vertices and faces are numbered from 1 in "Vertex n x y z" and "Face n a b c" lines.
    std::string text;
    int n = 0;
    for (int x : {-1, 1})
        for (int y : {-1, 1})
            for (int z : {-1, 1})
                text += "Vertex " + std::to_string(++n) + " " + std::to_string(x) + " " +
                        std::to_string(y) + " " + std::to_string(z) + "\n";
    // Vertex number of corner (x, y, z), each 0 or 1.
    auto v = [](int x, int y, int z) { return 1 + 4 * x + 2 * y + z; };
    // v follows the loop order above with x outermost: v(1, 0, 1) = 1 + 4 + 0 + 1 = 6, which is
    // the sixth vertex written, (1, -1, 1). Each row is one side of the cube.
    const int quads[6][4] = {
        {v(1, 0, 0), v(1, 1, 0), v(1, 1, 1), v(1, 0, 1)},
        {v(0, 0, 0), v(0, 0, 1), v(0, 1, 1), v(0, 1, 0)},
        {v(0, 1, 0), v(0, 1, 1), v(1, 1, 1), v(1, 1, 0)},
        {v(0, 0, 0), v(1, 0, 0), v(1, 0, 1), v(0, 0, 1)},
        {v(0, 0, 1), v(1, 0, 1), v(1, 1, 1), v(0, 1, 1)},
        {v(0, 0, 0), v(0, 1, 0), v(1, 1, 0), v(1, 0, 0)},
    };
    int f = 0;
    for (const auto& q : quads) {
        // Each quad splits into triangles (q0, q1, q2) and (q0, q2, q3), which keeps the outward
        // winding.
        text += "Face " + std::to_string(++f) + " " + std::to_string(q[0]) + " " +
                std::to_string(q[1]) + " " + std::to_string(q[2]) + "\n";
        text += "Face " + std::to_string(++f) + " " + std::to_string(q[0]) + " " +
                std::to_string(q[2]) + " " + std::to_string(q[3]) + "\n";
    }
    return text;
}

class CubeOutline : public testing::Test {
protected:
    void SetUp() override {
        // load reads a FILE*, so the text is written to a temporary file and rewound to its start
        // before loading.
        std::FILE* file = std::tmpfile();
        std::fputs(cubeFile().c_str(), file);
        std::rewind(file);
        ASSERT_EQ(cube.load(file), 0);
        std::fclose(file);
        // Six sides of two triangles each.
        ASSERT_EQ(cube.faces.size(), 12u);
    }

    PlyxMesh cube;
};

// Dot product of p with axis.
float along(const Vector3& p, const Vector3& axis) {
    return p.x * axis.x + p.y * axis.y + p.z * axis.z;
}

TEST_F(CubeOutline, SeenAlongAnAxisTheRimRunsBetweenTheNearAndFarHalves) {
    for (const Vector3& view : {Vector3(0, 0, -1), Vector3(1, 0, 0)}) {
        std::vector<OutlineEdge> edges;
        // The two sides facing along the view have all their corners on one half, so they give no
        // edges. The four other sides contribute eight triangles with two edges each, 16 in all.
        selectOutlineEdges(cube.faces, view, edges);
        // Four side squares of two triangles, each triangle with one corner
        // on the other half: two edges per triangle.
        EXPECT_EQ(edges.size(), 16u);
        // A negative product means the endpoints lie on opposite halves along the view. Corner
        // normals point outward on every axis, so this is the same split as the sign of each
        // corner's facing value.
        for (const OutlineEdge& edge : edges)
            EXPECT_LT(along(*edge.from, view) * along(*edge.to, view), 0.0f)
                << "edge from (" << edge.from->x << ", " << edge.from->y << ", " << edge.from->z
                << ") to (" << edge.to->x << ", " << edge.to->y << ", " << edge.to->z << ")";
        // Every side edge along the view axis is on the rim.
        std::set<std::pair<const Vector3*, const Vector3*>> found;
        for (const OutlineEdge& edge : edges)
            found.insert(std::minmax(edge.from, edge.to));
        int axisEdges = 0;
        for (const Vertex& a : cube.vertices)
            for (const Vertex& b : cube.vertices) {
                const Vector3 d = b.position - a.position;
                // A difference of length 2 with a part along the view can only be a cube edge
                // parallel to the view axis, since diagonals are longer. &a < &b counts each pair
                // once, and a cube has four such edges.
                if (&a < &b && along(d, view) != 0 && d.length == 2.0 &&
                    found.count(std::minmax(&a.position, &b.position)))
                    ++axisEdges;
            }
        EXPECT_EQ(axisEdges, 4);
    }
}

TEST_F(CubeOutline, CachesTheVertexNormalsItComputes) {
    std::vector<OutlineEdge> edges;
    selectOutlineEdges(cube.faces, Vector3(0, 0, -1), edges);
    for (const Vertex& vertex : cube.vertices) {
        // After the call, each vertex's normal must be computed and marked as not stale.
        EXPECT_FALSE(vertex.normalStale);
        // Every corner's mean normal points out of the cube on all three axes.
        EXPECT_GT(vertex.normal.x * vertex.position.x, 0.0f);
        EXPECT_GT(vertex.normal.y * vertex.position.y, 0.0f);
        EXPECT_GT(vertex.normal.z * vertex.position.z, 0.0f);
    }
}

TEST_F(CubeOutline, AZeroViewSelectsEveryEdgeOfEveryFace) {
    std::vector<OutlineEdge> edges;
    // Every dot product is zero, so each face gives all three of its edges: 36 for the cube.
    selectOutlineEdges(cube.faces, Vector3(0, 0, 0), edges);
    EXPECT_EQ(edges.size(), 3 * cube.faces.size());
}

TEST_F(CubeOutline, LaterFramesReuseTheEdgeStorage) {
    std::vector<OutlineEdge> edges;
    selectOutlineEdges(cube.faces, Vector3(0, 0, -1), edges);
    const OutlineEdge* storage = edges.data();
    const std::size_t capacity = edges.capacity();
    selectOutlineEdges(cube.faces, Vector3(1, 0, 0), edges);
    selectOutlineEdges(cube.faces, Vector3(0, 1, 0), edges);
    // Every view here selects 16 edges, so the vector is expected to be cleared and refilled
    // without reallocating.
    EXPECT_EQ(edges.data(), storage);
    EXPECT_EQ(edges.capacity(), capacity);
    EXPECT_EQ(edges.size(), 16u);
}

void expectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(OutlineViewDirection, TurnsWithTheObject) {
    float orientation[16];
    identityMatrix(orientation);
    const Vector3 position(2, 0, 0);
    const Vector3 eye(2, 0, 5);
    // Unturned: straight from the eye towards the object, normalised.
    expectNear(outlineViewDirection(orientation, position, eye), Vector3(0, 0, -1));
    // Turned 90 degrees about y, the object sees the camera from its -x side...
    rotateMatrix(orientation, 90, 0, 1, 0);
    // The inverse quarter turn about y takes world -z to +x, so (0, 0, -1) becomes (1, 0, 0).
    expectNear(outlineViewDirection(orientation, position, eye), Vector3(1, 0, 0));
    // ...and turned back by the same amount, it is as before.
    rotateMatrix(orientation, -90, 0, 1, 0);
    expectNear(outlineViewDirection(orientation, position, eye), Vector3(0, 0, -1));
}

TEST(OutlineViewDirection, AnEyeAtThePositionGivesTheZeroVector) {
    float orientation[16];
    identityMatrix(orientation);
    testing::internal::CaptureStderr();
    const Vector3 view = outlineViewDirection(orientation, Vector3(1, 2, 3), Vector3(1, 2, 3));
    // Normalising the zero vector prints this line and gives back zero.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Normalizing zero length vector\n");
    expectNear(view, Vector3(0, 0, 0));
}

} // namespace
