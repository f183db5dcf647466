#pragma once

#include <AL/al.h>

#include <map>
#include <string>

// The OpenAL side of the sound: set up once by the shell at start-up and torn
// down by its quit path. Everything else asks for sounds through playSound.

// Number of sources in the pool; the music keeps one of them for the whole run.
constexpr int SourceCount = 8;

// Tag to buffer, filled once by initSound; the buffers belong to this map.
extern std::map<std::string, ALuint> sounds;
// The fixed pool, generated once by initSound.
extern ALuint sources[SourceCount];

// Opens the default device through ALUT, loads every WAV named in the sounds
// list at listPath and generates the pool. Without a device it reports that
// once, and every later sound call does nothing. It is openSoundDevice, then
// loadSounds, then printing what they found.
void initSound(const char* listPath = "data/sounds.txt");

// initSound in two halves, so that start-up can load the sounds on another
// thread while the window opens. The first opens the default device with
// standard error kept quiet, so it must run while no other thread can print;
// it returns false, with initSound's message in messages, when no device
// opened.
bool openSoundDevice(std::string& messages);
// The second, on any one thread once openSoundDevice has succeeded: makes and
// selects the context, readies ALUT, reads the list, loads every WAV and
// generates the pool, appending to messages what initSound would print.
void loadSounds(const char* listPath, std::string& messages);

// Deletes every buffer and the pool and closes ALUT.
void shutdownSound();

// Prints the words for an OpenAL error code on standard error.
void printALError(ALenum code);
