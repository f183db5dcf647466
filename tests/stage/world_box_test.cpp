/*
 * Checks the world box against Model::intersects, which serves as the reference result. One test
 * builds 20000 random pairs of models from box-only meshes, moving, scaling and turning each about
 * the y axis. It then requires both argument orders of overlaps to agree with intersects. The
 * other test pins down that boxes meeting face to face count as overlapping.
 */
#include "stage/world_box.h"

#include "assets/mesh.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Sets only the bounds and centre, leaving the rest of the mesh at its defaults.
Utility::EmptyMesh boxOnly(Vector3 low, Vector3 high, Vector3 centre) {
    Utility::EmptyMesh mesh;
    mesh.boxMin = low;
    mesh.boxMax = high;
    mesh.centre = centre;
    return mesh;
}

TEST(WorldBox, OverlapsExactlyWhenModelsIntersect) {
    // The seed is fixed, so a reported trial number reproduces the same models.
    std::mt19937 random(20261212);
    std::uniform_real_distribution<float> coordinate(-1.5f, 1.5f);
    std::uniform_real_distribution<float> size(0.05f, 2.0f);
    std::uniform_real_distribution<float> factor(0.1f, 1.5f);
    std::uniform_real_distribution<float> angle(-360.0f, 360.0f);
    std::uniform_int_distribution<int> quarter(0, 3);
    std::uniform_int_distribution<int> coin(0, 1);

    int overlapping = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        // The meshes are declared before the models that take their addresses, so they outlive
        // them; they are filled in below.
        Utility::EmptyMesh meshes[2];
        Model* models[2];
        Model a(&meshes[0]);
        Model b(&meshes[1]);
        models[0] = &a;
        models[1] = &b;
        for (int k = 0; k < 2; ++k) {
            const Vector3 low(coordinate(random), coordinate(random), coordinate(random));
            const Vector3 high = low + Vector3(size(random), size(random), size(random));
            // Some mesh centres lie off the middle of the box.
            const Vector3 centre = coin(random) ? (low + high) / 2.0f : low;
            meshes[k] = boxOnly(low, high, centre);
            Model& model = *models[k];
            model.position =
                Vector3(coordinate(random), coordinate(random) / 4, coordinate(random));
            model.scale = Vector3(factor(random), factor(random), factor(random));
            // Facing turns, as the game's objects make them, and spins.
            model.rotate(90.0f * quarter(random), 0.0f, 1.0f, 0.0f);
            if (coin(random)) {
                model.rotate(angle(random), 0.0f, 1.0f, 0.0f);
            }
        }
        const bool expected = a.intersects(b);
        overlapping += expected;
        ASSERT_EQ(overlaps(worldBoxOf(a), worldBoxOf(b)), expected) << "trial " << trial;
        ASSERT_EQ(overlaps(worldBoxOf(b), worldBoxOf(a)), expected) << "trial " << trial;
    }
    // Both outcomes were exercised in earnest.
    EXPECT_GT(overlapping, 2000);
    // Between 10% and 90% of the 20000 trials must overlap.
    EXPECT_LT(overlapping, 18000);
}

TEST(WorldBox, TouchingFacesCount) {
    Utility::EmptyMesh unit = boxOnly({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0});
    struct Case {
        float x;
        bool overlapping;
    };
    // The unit box spans ±0.5. At x = 1.0 the faces meet exactly and still overlap, at 1.001 a
    // 0.001 gap separates them, and -1.0 touches from the other side.
    const Case cases[] = {{0.5f, true}, {1.0f, true}, {1.001f, false}, {-1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Model a(&unit);
        Model b(&unit);
        b.position = Vector3(c.x, 0.0f, 0.0f);
        EXPECT_EQ(overlaps(worldBoxOf(a), worldBoxOf(b)), c.overlapping);
        EXPECT_EQ(a.intersects(b), c.overlapping);
    }
}

} // namespace
