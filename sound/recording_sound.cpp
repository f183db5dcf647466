/*
 * Keeps every playSound request, in call order, in one function-local vector guarded by one
 * function-local mutex, which recordedSounds reads and clearRecordedSounds empties.
 */
#include "sound/recorded_sounds.h"
#include "sound/sound.h"

#include <mutex>

namespace {

std::vector<RecordedSound>& requests() {
    static std::vector<RecordedSound> all;
    return all;
}

// The solver's threads play stages side by side in the tests.
std::mutex& requestsLock() {
    static std::mutex lock;
    return lock;
}

} // namespace

void playSound(const char* tag, bool loop, const Vector3& position) {
    const std::lock_guard<std::mutex> hold(requestsLock());
    // The tag is copied into a std::string here, so the caller's buffer may change afterwards.
    requests().push_back({tag, loop, position});
}

const std::vector<RecordedSound>& recordedSounds() {
    return requests();
}

void clearRecordedSounds() {
    const std::lock_guard<std::mutex> hold(requestsLock());
    requests().clear();
}
