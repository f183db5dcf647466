#pragma once

#include <vector>

// The intervals armCameraTimer was asked for, oldest first, in builds without a
// display. Nothing fires them: a test runs animateCameras itself.
std::vector<int>& recordedCameraTimers();
