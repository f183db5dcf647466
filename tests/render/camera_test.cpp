#include "render/camera.h"
#include "render/recorded_camera_timers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(StageCamera, StandsSouthOfTheBoardLookingDownSteeply) {
    struct Case {
        int rows;
        float distance;
    };
    for (const Case& c : {Case{10, 1.8518518f}, Case{5, 0.9259259f}, Case{27, 5.0f}}) {
        setupStageCamera(c.rows);
        SCOPED_TRACE(std::to_string(c.rows) + " rows");
        EXPECT_FLOAT_EQ(cameraDistance, c.distance);
        expectNear(camera.eye, Vector3(-1.3f, 5.6712842f * c.distance, c.distance));
        expectNear(camera.centre, Vector3(-1.3f, 0, 0));
        expectNear(camera.up, Vector3(0, 1, 0));
        EXPECT_FALSE(camera.flying);
        // Ten degrees off the vertical, towards the north.
        EXPECT_NEAR(std::atan2(-camera.forward.z, -camera.forward.y), 10.0 * M_PI / 180.0, 1e-5);
    }
    setupStageCamera(10);
    EXPECT_FLOAT_EQ(camera.eye.y, 10.502378f);
}

TEST(UpdateAxes, GivesUnitForwardRightAndDown) {
    Camera view;
    view.eye = Vector3(0, 10, 0);
    view.centre = Vector3(0, 0, -1);
    view.up = Vector3(0, 1, 0);
    updateAxes(view);
    expectNear(view.forward, Vector3(0, -0.9950372f, -0.0995037f));
    expectNear(view.right, Vector3(1, 0, 0));
    expectNear(view.down, Vector3(0, -0.0995037f, 0.9950372f));
}

class CameraFlight : public testing::Test {
protected:
    void SetUp() override {
        animatedCameras.assign(1, &camera);
        recordedCameraTimers().clear();
        setupStageCamera(10);
    }

    void TearDown() override {
        // Let any chain left running see nothing flying, so it stops.
        camera.flying = false;
        animateCameras(FlightIntervalMilliseconds);
        animatedCameras.clear();
    }

    // Fires the recorded timers, oldest first, as GLUT would, until the chain
    // stops. Returns how many fired.
    static int runChain() {
        std::vector<int>& timers = recordedCameraTimers();
        std::size_t fired = 0;
        while (fired < timers.size() && fired < 1000)
            animateCameras(timers[fired++]);
        return static_cast<int>(fired);
    }
};

TEST_F(CameraFlight, EndsOnceTheEyeComesDownToThreeUnits) {
    const Vector3 eye0 = camera.eye;
    const Vector3 centre0 = camera.centre;
    startFlight(Vector3(0, 0, 0), 1500);
    ASSERT_TRUE(camera.flying);
    EXPECT_EQ(recordedCameraTimers(), std::vector<int>{50});

    // (0, -9.502378, -1.8518518) long: 0.3227 units per 50 ms step; the eye's
    // height falls by 0.3168 a step and passes 3.0 on the 24th.
    const int fired = runChain();
    EXPECT_FALSE(camera.flying);
    EXPECT_EQ(fired, 24);
    EXPECT_EQ(recordedCameraTimers().size(), 24u);
    EXPECT_LE(camera.eye.y, 3.0f);
    EXPECT_GT(camera.eye.y, 3.0f - 0.32f);
    // The look-at point travels twice as far as the eye.
    const Vector3 eyeMoved = camera.eye - eye0;
    expectNear(camera.centre - centre0, eyeMoved * 2.0f, 1e-4f);
    EXPECT_NEAR(eyeMoved.length, 24 * 9.6810989 / 30, 1e-3);
}

TEST_F(CameraFlight, AnEyeAlreadyLowStopsAfterOneMove) {
    camera.eye = Vector3(0, 3, 4);
    camera.centre = Vector3(0, 0, 0);
    // Planned for one step: the first move covers the whole flight vector.
    startFlight(Vector3(0, 0, 0), 50);
    EXPECT_FALSE(camera.flying);
    expectNear(camera.eye, Vector3(0, 1, 0));
    expectNear(camera.centre, Vector3(0, -4, -8));
    // It was flying when its step began, so the chain takes one more look.
    EXPECT_EQ(recordedCameraTimers().size(), 1u);
    EXPECT_EQ(runChain(), 1);
    expectNear(camera.eye, Vector3(0, 1, 0));
}

TEST_F(CameraFlight, ASecondStartJoinsTheRunningChain) {
    startFlight(Vector3(0, 0, 0), 1500);
    startFlight(Vector3(-4, 0, 0), 1500);
    EXPECT_EQ(recordedCameraTimers().size(), 1u) << "a second chain was started";
    const Vector3 eye = camera.eye;
    // The next step already follows the second flight: one step, not two.
    animateCameras(recordedCameraTimers()[0]);
    const Vector3 moved = camera.eye - eye;
    EXPECT_NEAR(moved.length, camera.speed * 50, 1e-5);
    expectNear(moved / static_cast<float>(moved.length), camera.flightDirection);
    EXPECT_EQ(recordedCameraTimers().size(), 2u);
}

TEST_F(CameraFlight, AFlightAfterTheChainStoppedStartsANewOne) {
    startFlight(Vector3(0, 0, 0), 1500);
    const int firstChain = runChain();
    setupStageCamera(10);
    startFlight(Vector3(0, 0, 0), 1500);
    EXPECT_TRUE(camera.flying);
    EXPECT_EQ(recordedCameraTimers().size(), static_cast<std::size_t>(firstChain) + 1);
    runChain();
    EXPECT_FALSE(camera.flying);
}

TEST_F(CameraFlight, ResetMovesTheCameraBackButTheFlightGoesOn) {
    startFlight(Vector3(0, 0, 0), 1500);
    animateCameras(50);
    animateCameras(50);
    resetCamera();
    expectNear(camera.eye, Vector3(-1.3f, 10.502378f, 1.8518518f));
    expectNear(camera.centre, Vector3(-1.3f, 0, 0));
    expectNear(camera.forward, Vector3(0, -0.98480775f, -0.17364818f));
    EXPECT_TRUE(camera.flying);
    runChain();
    EXPECT_FALSE(camera.flying);
    EXPECT_LE(camera.eye.y, 3.0f);
}

TEST_F(CameraFlight, EveryFlyingCameraStepsOnOneTimer) {
    Camera other = camera;
    animatedCameras.push_back(&other);
    other.flying = true;
    other.flightDirection = Vector3(1, 0, 0);
    other.speed = 0.01f;
    const Vector3 otherEye = other.eye;
    startFlight(Vector3(0, 0, 0), 1500);
    expectNear(other.eye, otherEye + Vector3(0.5f, 0, 0));
    EXPECT_EQ(recordedCameraTimers().size(), 1u);
    // other goes with this scope; the chain must not step it afterwards.
    animatedCameras.pop_back();
}

} // namespace
