#include "sound/openal_sound.h"

#include "sound/sound.h"
#include "sound/sound_list.h"

#include <AL/alc.h>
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
// Opened by openSoundDevice, until loadSounds makes its context or gives up.
ALCdevice* openedDevice = nullptr;
// Made by loadSounds; ALUT is readied without a context of its own, so the
// device and context are closed here and not by alutExit.
ALCcontext* soundContext = nullptr;

// ALUT's words for an error, as alutInit's failures were always reported.
void appendAlutError(std::string& messages, ALenum error) {
    messages += std::string("ALut Error: ") + alutGetErrorString(error) + "\n";
}

// The words for an OpenAL error code.
const char* alErrorWords(ALenum code) {
    switch (code) {
    case AL_NO_ERROR:
        return "No Error";
    case AL_INVALID_NAME:
        return "Invalid ID Name";
    case AL_INVALID_ENUM:
        return "Invalid enum value";
    case AL_INVALID_VALUE:
        return "Invalid value";
    case AL_INVALID_OPERATION:
        return "Invalid operation";
    case AL_OUT_OF_MEMORY:
        return "Out of memory";
    }
    return "Unknown error code";
}

// The audio libraries under OpenAL print their own diagnostics while they
// look for a device: several lines on a machine without a sound card. The game
// reports a failure itself, in one line, so their output is kept off standard
// error while the device is opened.
ALCdevice* openDeviceQuietly() {
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    if (savedStderr >= 0 && devNull >= 0)
        dup2(devNull, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (savedStderr >= 0) {
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
    }
    if (devNull >= 0)
        close(devNull);
    return device;
}

// Makes the device's context current and readies ALUT for loading files, as
// alutInit does after opening the device, with its error on failure.
ALenum startContext(ALCdevice* device) {
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return ALUT_ERROR_CREATE_CONTEXT;
    }
    if (!alcMakeContextCurrent(context)) {
        alcDestroyContext(context);
        alcCloseDevice(device);
        return ALUT_ERROR_MAKE_CONTEXT_CURRENT;
    }
    if (!alutInitWithoutContext(nullptr, nullptr)) {
        const ALenum error = alutGetError();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        return error;
    }
    soundContext = context;
    return ALUT_ERROR_NO_ERROR;
}

void loadBuffers(const std::vector<SoundRecord>& records, std::string& messages) {
    for (const SoundRecord& record : records) {
        ALuint buffer = alutCreateBufferFromFile(record.path.c_str());
        if (buffer == AL_NONE) {
            appendAlutError(messages, alutGetError());
            messages += "Failed to create buffer for tag " + record.tag + "\n";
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

bool openSoundDevice(std::string& messages) {
    openedDevice = openDeviceQuietly();
    if (!openedDevice) {
        appendAlutError(messages, ALUT_ERROR_OPEN_DEVICE);
        return false;
    }
    return true;
}

void loadSounds(const char* listPath, std::string& messages) {
    ALCdevice* device = openedDevice;
    openedDevice = nullptr;
    const ALenum started = startContext(device);
    if (started != ALUT_ERROR_NO_ERROR) {
        appendAlutError(messages, started);
        return;
    }
    soundAvailable = true;
    alGetError();

    std::vector<SoundRecord> records;
    if (!readSoundList(listPath, records, messages)) {
        return;
    }
    loadBuffers(records, messages);

    alGenSources(SourceCount, sources);
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        messages +=
            std::string("Error generating sources.\nAL Error: ") + alErrorWords(error) + "\n";
        return;
    }
    sourcesGenerated = true;
}

void initSound(const char* listPath) {
    std::string messages;
    if (openSoundDevice(messages))
        loadSounds(listPath, messages);
    std::fputs(messages.c_str(), stderr);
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
    // A device opened for loadSounds that never ran.
    if (openedDevice) {
        alcCloseDevice(openedDevice);
        openedDevice = nullptr;
    }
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
    // As alutExit closed a context and device it had opened itself, which it
    // would not do while an ALC error was pending; an OpenAL error is cleared.
    alGetError();
    ALCdevice* device = alcGetContextsDevice(soundContext);
    if (alcGetError(device) == ALC_NO_ERROR && alcMakeContextCurrent(nullptr)) {
        alcDestroyContext(soundContext);
        alcCloseDevice(device);
    }
    soundContext = nullptr;
    alutExit();
    soundAvailable = false;
}

void printALError(ALenum code) {
    std::fprintf(stderr, "AL Error: %s\n", alErrorWords(code));
}
