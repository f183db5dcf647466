#pragma once

#include "render/vector3.h"

#include <string>
#include <vector>

// The headless sound back-end keeps every request instead of playing it, so
// tests and tools can see what the game asked to hear, in order.
struct RecordedSound {
    std::string tag;
    bool loop;
    Vector3 position;
};

const std::vector<RecordedSound>& recordedSounds();
void clearRecordedSounds();
