#include "render/model.h"

#include "assets/material.h"
#include "assets/mesh.h"
#include "render/matrix.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A mesh that is only a box: all a model reads of it.
class BoxMesh : public Mesh {
public:
    BoxMesh(Vector3 low, Vector3 high) {
        boxMin = low;
        boxMax = high;
        centre = (low + high) / 2.0f;
    }
    int load(std::FILE*) override { return 0; }
};

void expectVector(const Vector3& actual, float x, float y, float z) {
    EXPECT_NEAR(actual.x, x, 1e-6f);
    EXPECT_NEAR(actual.y, y, 1e-6f);
    EXPECT_NEAR(actual.z, z, 1e-6f);
}

TEST(ModelConstruction, StartsCentredUnscaledUnturnedAndWhite) {
    BoxMesh base({-1, -1, -1}, {1, 1, 1});
    BoxMesh alt({0, 0, 0}, {1, 1, 1});
    Model model(&base, &alt);
    EXPECT_EQ(model.material, &White);
    EXPECT_EQ(model.mesh, &base);
    EXPECT_EQ(model.baseMesh, &base);
    EXPECT_EQ(model.altMesh, &alt);
    float identity[16];
    identityMatrix(identity);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(model.orientation[i], identity[i]);
    expectVector(model.scale, 1, 1, 1);
    expectVector(model.position, 0, 0, 0);
    EXPECT_EQ(model.meshSize, 1.0f);
    EXPECT_EQ(model.altMeshSize, 1.0f);
    EXPECT_EQ(Model(&base).altMesh, nullptr);
}

TEST(ModelHalfExtents, ScalesAllThreeByTheXScale) {
    BoxMesh mesh({-1, 0, -2}, {1, 4, 2});
    Model model(&mesh);
    model.scale = Vector3(0.5f, 3, 3);
    expectVector(model.halfExtents(), 0.5f, 1, 1);
    model.scale = Vector3(2, 1, 1);
    expectVector(model.halfExtents(), 2, 4, 4);
}

struct Placement {
    const char* what;
    Vector3 otherPosition;
    bool intersects;
};

TEST(ModelIntersects, TouchingCountsAndAGapDoesNot) {
    BoxMesh unit({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    const std::vector<Placement> placements = {
        {"same place", {0, 0, 0}, true},          {"touching faces in x", {1, 0, 0}, true},
        {"gap in x", {1.001f, 0, 0}, false},      {"touching faces in -x", {-1, 0, 0}, true},
        {"touching faces in y", {0, 1, 0}, true}, {"gap in y", {0, -1.001f, 0}, false},
        {"touching in z", {0, 0, -1}, true},      {"gap in z", {0, 0, 1.001f}, false},
        {"touching corners", {1, 1, 1}, true},    {"overlapping in x only", {0.5f, 0, 2}, false},
    };
    for (const Placement& p : placements) {
        Model model(&unit);
        Model other(&unit);
        other.position = p.otherPosition;
        EXPECT_EQ(model.intersects(other), p.intersects) << p.what;
        EXPECT_EQ(other.intersects(model), p.intersects) << p.what << ", other way";
    }
}

TEST(ModelIntersects, UsesScaleAndTheMeshCentre) {
    // The box is off its origin; the model places its centre at position.
    BoxMesh offset({10, 10, 10}, {11, 11, 11});
    Model small(&offset);
    Model wide(&offset);
    wide.scale = Vector3(3, 1, 1);
    wide.position = Vector3(2, 0, 0);
    // wide spans x 0.5 to 3.5; small spans -0.5 to 0.5.
    EXPECT_TRUE(small.intersects(wide));
    wide.position = Vector3(2.01f, 0, 0);
    EXPECT_FALSE(small.intersects(wide));
}

TEST(ModelIntersects, QuarterTurnSwapsWidthAndDepth) {
    // 2 wide in x and 1 deep in z; after 90 degrees about y, 1 wide and 2 deep.
    BoxMesh plank({-1, 0, -0.5f}, {1, 1, 0.5f});
    Model turned(&plank);
    turned.rotate(90, 0, 1, 0);
    BoxMesh unit({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
    Model probe(&unit);

    probe.position = Vector3(1.0f, 0, 0); // turned now ends at x = 0.5
    EXPECT_TRUE(turned.intersects(probe));
    probe.position = Vector3(1.01f, 0, 0);
    EXPECT_FALSE(turned.intersects(probe));
    probe.position = Vector3(0, 0, 1.5f); // and at z = 1
    EXPECT_TRUE(turned.intersects(probe));
    probe.position = Vector3(0, 0, 1.51f);
    EXPECT_FALSE(turned.intersects(probe));
}

TEST(ModelIntersects, FortyFiveDegreesCollapsesASquareBoxInDepth) {
    // Only two corners are turned: at 45 degrees about y the corners (-1, -1)
    // and (1, 1) in x-z both land on z = 0.
    BoxMesh square({-1, 0, -1}, {1, 1, 1});
    Model spun(&square);
    spun.rotate(45, 0, 1, 0);
    BoxMesh unit({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f});
    Model probe(&unit);
    probe.position = Vector3(0, 0, 0.6f);
    EXPECT_FALSE(spun.intersects(probe));
    probe.position = Vector3(0, 0, 0.5f);
    EXPECT_TRUE(spun.intersects(probe));
}

TEST(ModelOrientation, TwoQuarterTurnsMakeAHalfTurnAndResetRestores) {
    BoxMesh mesh({-1, -1, -1}, {1, 1, 1});
    Model twice(&mesh);
    twice.rotate(90, 0, 1, 0);
    twice.rotate(90, 0, 1, 0);
    Model once(&mesh);
    once.rotate(180, 0, 1, 0);
    float halfTurn[16];
    identityMatrix(halfTurn);
    halfTurn[0] = -1;
    halfTurn[10] = -1;
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(twice.orientation[i], once.orientation[i], 1e-6f) << i;
        EXPECT_NEAR(once.orientation[i], halfTurn[i], 1e-6f) << i;
    }
    twice.resetOrientation();
    float identity[16];
    identityMatrix(identity);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(twice.orientation[i], identity[i]) << i;
}

TEST(ModelOrientation, TurnsAreAppliedInTheModelsOwnFrame) {
    // A turn about y, then one about the model's own x (which now lies along
    // world -z): the model's y axis ends up along world +x. Turning in the
    // world frame instead would leave it along world +z.
    BoxMesh mesh({-1, -1, -1}, {1, 1, 1});
    Model model(&mesh);
    model.rotate(90, 0, 1, 0);
    model.rotate(90, 1, 0, 0);
    // Column 1 is the image of the model's y axis.
    EXPECT_NEAR(model.orientation[4], 1.0f, 1e-6f);
    EXPECT_NEAR(model.orientation[5], 0.0f, 1e-6f);
    EXPECT_NEAR(model.orientation[6], 0.0f, 1e-6f);
}

TEST(ModelAltMesh, SwitchesOnceAndKeepsTheWorldSize) {
    BoxMesh base({-1, -1, -1}, {1, 1, 1});
    BoxMesh alt({-2, -2, -2}, {2, 2, 2});
    Model model(&base, &alt);
    model.scale = Vector3(0.5f, 0.5f, 0.5f);
    model.meshSize = 2.0f;
    model.altMeshSize = 4.0f;
    model.useAltMesh();
    EXPECT_EQ(model.mesh, &alt);
    EXPECT_EQ(model.baseMesh, &base);
    expectVector(model.scale, 0.25f, 0.25f, 0.25f);
    // Already drawing the alternative: nothing changes.
    model.useAltMesh();
    expectVector(model.scale, 0.25f, 0.25f, 0.25f);

    Model plain(&base);
    plain.useAltMesh();
    EXPECT_EQ(plain.mesh, &base);
    expectVector(plain.scale, 1, 1, 1);
}

} // namespace
