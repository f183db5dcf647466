#include "sound/openal_sound.h"

#include "sound/sound.h"
#include "sound/sound_list.h"

#include <AL/alut.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

std::map<std::string, ALuint> sounds;
ALuint sources[SourceCount];

namespace {

// False when ALUT could not open a device (or initSound has not run): no
// OpenAL context exists, so every sound call must return before touching AL.
bool soundAvailable = false;
bool sourcesGenerated = false;

void printAlutError() {
    std::fprintf(stderr, "ALut Error: %s\n", alutGetErrorString(alutGetError()));
}

// The audio libraries under ALUT print their own diagnostics while they look
// for a device: several lines on a machine without a sound card. The game
// reports a failure itself, in one line, so their output is kept off standard
// error while the device is opened.
bool initAlutQuietly() {
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    if (savedStderr >= 0 && devNull >= 0)
        dup2(devNull, STDERR_FILENO);
    const bool opened = alutInit(nullptr, nullptr) == AL_TRUE;
    if (savedStderr >= 0) {
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
    }
    if (devNull >= 0)
        close(devNull);
    return opened;
}

void loadSounds(const std::vector<SoundRecord>& records) {
    for (const SoundRecord& record : records) {
        ALuint buffer = alutCreateBufferFromFile(record.path.c_str());
        if (buffer == AL_NONE) {
            printAlutError();
            std::fprintf(stderr, "Failed to create buffer for tag %s\n", record.tag.c_str());
            continue;
        }
        // The first record of a tag wins; a later one's buffer would never be
        // played or released, so it goes at once.
        if (!sounds.emplace(record.tag, buffer).second) {
            alDeleteBuffers(1, &buffer);
        }
    }
}

// The lowest-numbered source that is not playing, or -1 when all are.
int freeSource() {
    for (int i = 0; i < SourceCount; ++i) {
        ALint state = AL_INITIAL;
        alGetSourcei(sources[i], AL_SOURCE_STATE, &state);
        alGetError();
        if (state != AL_PLAYING) {
            return i;
        }
    }
    return -1;
}

} // namespace

void initSound(const char* listPath) {
    if (!initAlutQuietly()) {
        printAlutError();
        return;
    }
    soundAvailable = true;
    alGetError();

    std::vector<SoundRecord> records;
    if (!readSoundList(listPath, records)) {
        return;
    }
    loadSounds(records);

    alGenSources(SourceCount, sources);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        std::fputs("Error generating sources.\n", stderr);
        printALError(error);
        return;
    }
    sourcesGenerated = true;
}

void playSound(const char* tag, bool loop, const Vector3& position) {
    if (!soundAvailable) {
        return;
    }
    auto found = sounds.find(tag);
    if (found == sounds.end()) {
        std::fprintf(stderr, "Sound tag \"%s\" not found.\n", tag);
        return;
    }
    if (!sourcesGenerated) {
        return;
    }
    int index = freeSource();
    if (index < 0) {
        std::fputs("No free sources available.  Try again later.\n", stderr);
        return;
    }
    ALuint source = sources[index];
    alSourcei(source, AL_BUFFER, static_cast<ALint>(found->second));
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    alSource3f(source, AL_POSITION, position.x, position.y, position.z);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        std::fputs("Error attempting to play WAV.\n", stderr);
        printALError(error);
    }
}

void shutdownSound() {
    if (!soundAvailable) {
        return;
    }
    // The sources go first: OpenAL refuses to delete a buffer that a source
    // still holds, and the music's source holds its buffer to the end.
    if (sourcesGenerated) {
        alDeleteSources(SourceCount, sources);
        sourcesGenerated = false;
    }
    for (auto& [tag, buffer] : sounds) {
        alDeleteBuffers(1, &buffer);
    }
    sounds.clear();
    // ALUT will not close the device while an OpenAL error is pending.
    alGetError();
    alutExit();
    soundAvailable = false;
}

void printALError(ALenum code) {
    const char* text = "Unknown error code";
    switch (code) {
    case AL_NO_ERROR:
        text = "No Error";
        break;
    case AL_INVALID_NAME:
        text = "Invalid ID Name";
        break;
    case AL_INVALID_ENUM:
        text = "Invalid enum value";
        break;
    case AL_INVALID_VALUE:
        text = "Invalid value";
        break;
    case AL_INVALID_OPERATION:
        text = "Invalid operation";
        break;
    case AL_OUT_OF_MEMORY:
        text = "Out of memory";
        break;
    }
    std::fprintf(stderr, "AL Error: %s\n", text);
}
