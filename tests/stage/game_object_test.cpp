/*
 * Checks GameObject against meshes that carry only a bounding box. Construction takes the box's
 * largest side as meshSize and sets a uniform scale of its inverse, and useAltMesh rescales so the
 * world size stays the same. setDirection and setSpeed together fix velocity, and each
 * setDirection sets the orientation afresh, with WEST as the identity. update adds velocity to
 * position and turns by spin degrees, while bounce steps back one velocity and turns clockwise.
 */
#include "render/matrix.h"
#include "stage/game_object.h"

#include "assets/mesh.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A mesh with only a bounding box, which is all a game object reads of it.
Utility::EmptyMesh boxOnly(Vector3 low, Vector3 high) {
    Utility::EmptyMesh mesh;
    mesh.boxMin = low;
    mesh.boxMax = high;
    mesh.centre = (low + high) / 2.0f;
    return mesh;
}

// EXPECT_FLOAT_EQ allows a few units in the last place, since these values come out of float
// arithmetic.
void expectVector(const Vector3& v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

TEST(GameObject, ScaleMakesTheLargestSideOneUnit) {
    struct Case {
        Vector3 low, high;
        float meshSize, scale;
    };
    // The first box is 2 x 1 x 0.5, so meshSize is 2 and scale 0.5; the second is 0.5 x 4 x 1, so
    // 4 and 0.25; a flat box falls back to size 1 rather than dividing by zero.
    const Case cases[] = {
        {{-1, 0, -0.25f}, {1, 1, 0.25f}, 2.0f, 0.5f},
        {{0, 0, 0}, {0.5f, 4, 1}, 4.0f, 0.25f},
        {{-0.25f, -0.5f, -0.25f}, {0.25f, 0.5f, 0.25f}, 1.0f, 1.0f},
        // A box with no extent keeps the scale finite.
        {{3, 3, 3}, {3, 3, 3}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Utility::EmptyMesh mesh = boxOnly(c.low, c.high);
        const GameObject object(&mesh);
        EXPECT_EQ(object.meshSize, c.meshSize);
        expectVector(object.scale, c.scale, c.scale, c.scale);
        EXPECT_EQ(object.altMeshSize, 1.0f);
        EXPECT_EQ(object.direction, NONE);
        expectVector(object.velocity, 0, 0, 0);
    }
}

TEST(GameObject, AlternateMeshKeepsTheWorldSize) {
    Utility::EmptyMesh low = boxOnly({-1, -1, -1}, {1, 1, 1});
    Utility::EmptyMesh high = boxOnly({-4, -1, -1}, {4, 1, 1});
    GameObject object(&low, &high);
    // altMeshSize is the high mesh's largest side, 8, while meshSize stays at the low mesh's 2, so
    // useAltMesh multiplies the scale by 2 / 8.
    EXPECT_EQ(object.altMeshSize, 8.0f);
    object.scale = object.scale * 0.5f;
    object.useAltMesh();
    EXPECT_EQ(object.mesh, &high);
    // 2 units * 0.25 before; 8 units * 0.0625 after.
    expectVector(object.scale, 0.0625f, 0.0625f, 0.0625f);
}

TEST(GameObject, DirectionSetsVelocityAndFacing) {
    Utility::EmptyMesh mesh = boxOnly({-1, 0, -0.5f}, {1, 1, 0.5f});
    struct Case {
        Direction d;
        float vx, vz;
        // Where the model's forward axis (-x in the mesh) points afterwards.
        float fx, fz;
    };
    const Case cases[] = {
        {NORTH, 0, -0.05f, 0, -1},
        {SOUTH, 0, 0.05f, 0, 1},
        {EAST, 0.05f, 0, 1, 0},
        {WEST, -0.05f, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(directionName(c.d));
        GameObject object(&mesh);
        object.setSpeed(0.05f);
        object.setDirection(c.d);
        EXPECT_EQ(object.direction, c.d);
        EXPECT_EQ(object.velocity.x, c.vx);
        EXPECT_EQ(object.velocity.y, 0.0f);
        EXPECT_EQ(object.velocity.z, c.vz);
        Vector3 forward;
        // The mesh faces -x, so pushing (-1, 0, 0) through the orientation shows where the model
        // points; the near checks absorb float rounding in the rotation.
        transformPoint(object.orientation, Vector3(-1, 0, 0), forward);
        EXPECT_NEAR(forward.x, c.fx, 1e-6);
        EXPECT_NEAR(forward.y, 0.0f, 1e-6);
        EXPECT_NEAR(forward.z, c.fz, 1e-6);
    }
}

TEST(GameObject, WestIsTheRestPoseAndTurnsDoNotAccumulate) {
    Utility::EmptyMesh mesh = boxOnly({-1, 0, -0.5f}, {1, 1, 0.5f});
    GameObject object(&mesh);
    object.setDirection(EAST);
    object.setDirection(NORTH);
    object.setDirection(WEST);
    // Exact equality after EAST, NORTH, then WEST holds only if setDirection replaces the
    // orientation rather than composing each turn onto it.
    float identity[16];
    identityMatrix(identity);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(object.orientation[k], identity[k]) << k;
    }
}

TEST(GameObject, SetSpeedFollowsTheDirectionOnlyWhenThereIsOne) {
    Utility::EmptyMesh mesh = boxOnly({-1, -1, -1}, {1, 1, 1});
    GameObject facing(&mesh);
    facing.setDirection(NORTH);
    facing.setSpeed(0.1f);
    expectVector(facing.velocity, 0, 0, -0.1f);

    GameObject still(&mesh);
    still.setSpeed(0.1f);
    EXPECT_EQ(still.speed, 0.1f);
    EXPECT_EQ(still.direction, NONE);
    expectVector(still.velocity, 0, 0, 0);
}

TEST(GameObject, TwentyUpdatesMoveOneUnitAndSpinTurns) {
    Utility::EmptyMesh mesh = boxOnly({-1, -1, -1}, {1, 1, 1});
    GameObject mover(&mesh);
    mover.setSpeed(0.05f);
    mover.setDirection(EAST);
    mover.position = Vector3(2, 0.5f, -1);
    // Twenty ticks at 0.05 make one unit east, from x = 2 to 3; the near check allows for twenty
    // float additions, while the untouched y and z match exactly.
    for (int tick = 0; tick < 20; ++tick) {
        mover.update();
    }
    EXPECT_NEAR(mover.position.x, 3.0f, 1e-5);
    EXPECT_EQ(mover.position.y, 0.5f);
    EXPECT_EQ(mover.position.z, -1.0f);

    GameObject spinner(&mesh);
    spinner.spin = 30.0f;
    // Three ticks of 30 degrees make a quarter turn about y; with no direction the velocity stays
    // zero, so the spinner does not move.
    for (int tick = 0; tick < 3; ++tick) {
        spinner.update();
    }
    float quarter[16];
    rotationMatrix(90.0f, 0, 1, 0, quarter);
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(spinner.orientation[k], quarter[k], 1e-6) << k;
    }
    expectVector(spinner.position, 0, 0, 0);
}

TEST(GameObject, BounceStepsBackAndTurnsClockwise) {
    Utility::EmptyMesh mesh = boxOnly({-1, -1, -1}, {1, 1, 1});
    GameObject object(&mesh);
    object.setSpeed(0.05f);
    object.setDirection(EAST);
    // Bounce takes one velocity step back, 2.05 - 0.05 = 2.0, then turns clockwise from EAST to
    // SOUTH and recomputes velocity for the new heading.
    object.position = Vector3(2.05f, 0, 0);
    object.bounce();
    EXPECT_FLOAT_EQ(object.position.x, 2.0f);
    EXPECT_EQ(object.direction, SOUTH);
    expectVector(object.velocity, 0, 0, 0.05f);

    // Four more bounces run the whole clockwise cycle back to SOUTH.
    const Direction expected[] = {WEST, NORTH, EAST, SOUTH};
    for (Direction d : expected) {
        object.bounce();
        EXPECT_EQ(object.direction, d);
    }
}

TEST(GameObject, BounceWithoutDirectionReportsAndStays) {
    Utility::EmptyMesh mesh = boxOnly({-1, -1, -1}, {1, 1, 1});
    GameObject object(&mesh);
    object.setSpeed(0.05f);
    object.position = Vector3(1, 2, 3);
    // With no direction, bounce only prints a message; the position stays put even though a speed
    // is set.
    testing::internal::CaptureStdout();
    object.bounce();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Game Object doesn't know what direction it is moving\n");
    EXPECT_EQ(object.direction, NONE);
    expectVector(object.position, 1, 2, 3);
}

} // namespace
