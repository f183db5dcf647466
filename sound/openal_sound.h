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
// once, and every later sound call does nothing.
void initSound(const char* listPath = "data/sounds.txt");

// Deletes every buffer and the pool and closes ALUT.
void shutdownSound();

// Prints the words for an OpenAL error code on standard error.
void printALError(ALenum code);
