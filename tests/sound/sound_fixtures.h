#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small files the sound tests make for themselves, so they depend on no
// shipped content.

// Mono 16-bit PCM samples of a sine at frequency Hz, half full scale.
std::vector<std::int16_t> sineTone(double frequency, double seconds, int sampleRate);

// Writes a canonical mono 16-bit PCM WAV file.
void writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate);

// What a WAV file holds, as floats in -1..1 per channel, interleaved.
struct Recording {
    int formatTag = 0; // 1 PCM, 3 IEEE float, 0xFFFE extensible
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    bool floatSamples = false;
    std::vector<float> samples;
};

// Reads a 16-bit PCM or 32-bit float WAV file; false if it is not one.
bool readRecording(const std::string& path, Recording& recording);

// Amplitude of the frequency Hz component of one channel over the frames
// [first, first + count): about the sine's peak amplitude when it is present.
double toneAmplitude(const Recording& recording, int channel, double frequency, std::size_t first,
                     std::size_t count);
