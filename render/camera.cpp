/*
 * Places the shared camera for each stage and returns it there; setupStageCamera must set
 * cameraDistance first, because the constructor reads it for the eye's z.
 */
#include "render/camera.h"

Camera camera;
float cameraDistance = 0.0f;
std::vector<Camera*> animatedCameras;

Camera::Camera(float eyeX, float eyeY, float centreX, float centreY, float centreZ, float upX,
               float upY, float upZ)
    : eye(eyeX, eyeY, cameraDistance), centre(centreX, centreY, centreZ), up(upX, upY, upZ) {
    updateAxes(*this);
}

void updateAxes(Camera& camera) {
    camera.forward = camera.centre - camera.eye;
    camera.right = cross(camera.forward, camera.up);
    camera.down = cross(camera.forward, camera.right);
    normalize(camera.forward);
    normalize(camera.right);
    normalize(camera.down);
}

void setupStageCamera(int rows) {
    cameraDistance = static_cast<float>((rows * 0.5) / 2.7);
    // With 9 rows, cameraDistance is 4.5 / 2.7 ≈ 1.667, so the eye stands at (-1.3, 9.45, 1.667)
    // looking at (-1.3, 0, 0); assigning into the global keeps the address that animatedCameras
    // holds.
    camera = Camera(CameraWestOffset, CameraHeightRatio * cameraDistance, CameraWestOffset, 0.0f,
                    0.0f, 0.0f, 1.0f, 0.0f);
}

void resetCamera() {
    camera.eye = Vector3(CameraWestOffset, CameraHeightRatio * cameraDistance, cameraDistance);
    updateAxes(camera);
    camera.centre = Vector3(CameraWestOffset, 0.0f, 0.0f);
    updateAxes(camera);
}
