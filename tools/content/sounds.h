#pragma once

#include <string>
#include <vector>

// Mono 16-bit PCM at this rate: plenty for soft synthesised tones, and it
// keeps every WAV together well under 3 MB.
constexpr int sampleRate = 22050;

// Writes samples (nominally within -1..1; clipped) as a 16-bit PCM WAV file.
bool writeWav(const std::string& path, const std::vector<double>& samples);

// The music loop and the five effects, synthesised; each file is named after
// its sound tag ("music.wav", "go.wav", ...).
std::vector<double> synthMusic();
std::vector<double> synthEffect(const std::string& tag);

// Writes the six WAV files of the sounds list into dir.
bool writeSounds(const std::string& dir);
