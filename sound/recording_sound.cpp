#include "sound/recorded_sounds.h"
#include "sound/sound.h"

namespace {

std::vector<RecordedSound>& requests() {
    static std::vector<RecordedSound> all;
    return all;
}

} // namespace

void playSound(const char* tag, bool loop, const Vector3& position) {
    requests().push_back({tag, loop, position});
}

const std::vector<RecordedSound>& recordedSounds() { return requests(); }

void clearRecordedSounds() { requests().clear(); }
