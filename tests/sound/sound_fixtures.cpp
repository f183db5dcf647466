/*
 * Builds and reads little-endian RIFF WAV data for the sound tests. sineTone makes 16-bit samples,
 * and writeWav wraps them in a 44-byte mono PCM header through putU16 and putU32. readRecording
 * walks the chunks of a file with getU16 and getU32. It takes the format from the "fmt " chunk and
 * converts the first "data" chunk after it to floats, appending them to the Recording's samples,
 * so callers pass a fresh Recording. toneAmplitude then measures one frequency over a span of
 * frames of that Recording.
 */
#include "tests/sound/sound_fixtures.h"

#include "tests/support/scratch_directory.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Appends the low byte first, so 0x12345678 is written as 78 56 34 12.
void putU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

void putU16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

// Folds from the highest byte down. The caller keeps at + 4 within the string, as every bound in
// readRecording does.
std::uint32_t getU32(const std::string& in, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(in[at + i]);
    }
    return value;
}

// Each byte is cast to unsigned char before shifting, so a byte of 0x80 or above is not
// sign-extended into the result.
std::uint16_t getU16(const std::string& in, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                      (static_cast<unsigned char>(in[at + 1]) << 8));
}

} // namespace

// The length truncates, so 0.25 s at 22050 Hz gives 5512 samples; 16383 is half of the int16
// range.
std::vector<std::int16_t> sineTone(double frequency, double seconds, int sampleRate) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            static_cast<std::int16_t>(16383.0 * std::sin(2.0 * Pi * frequency * i / sampleRate));
    }
    return samples;
}

void writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate) {
    // Two bytes per mono 16-bit sample. The RIFF size below adds the 36 header bytes that follow
    // the size field.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    putU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    // The 16-byte format body holds tag, channels, rate, byte rate (rate * 2), block align 2 and
    // 16 bits.
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, 1); // mono
    putU32(out, static_cast<std::uint32_t>(sampleRate));
    putU32(out, static_cast<std::uint32_t>(sampleRate) * 2);
    putU16(out, 2);
    putU16(out, 16);
    out += "data";
    putU32(out, dataBytes);
    for (std::int16_t sample : samples) {
        // The cast keeps the two's complement bits, so -1 is written as FF FF.
        putU16(out, static_cast<std::uint16_t>(sample));
    }
    writeFile(path, out);
}

bool readRecording(const std::string& path, Recording& recording) {
    std::ifstream file(path, std::ios::binary);
    std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A missing or unreadable file yields an empty string and fails here.
    if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) {
        return false;
    }
    bool haveFormat = false;
    std::size_t at = 12;
    // Each chunk is a 4-byte id, a 32-bit size and a body; the loop stops once fewer than 8 bytes
    // remain for a header.
    while (at + 8 <= in.size()) {
        const std::string id = in.substr(at, 4);
        const std::size_t size = getU32(in, at + 4);
        const std::size_t body = at + 8;
        // A format chunk shorter than 16 bytes or running past the end is skipped, and a data
        // chunk after it then fails the haveFormat test.
        if (id == "fmt " && size >= 16 && body + size <= in.size()) {
            recording.formatTag = getU16(in, body);
            recording.channels = getU16(in, body + 2);
            recording.sampleRate = static_cast<int>(getU32(in, body + 4));
            recording.bitsPerSample = getU16(in, body + 14);
            int tag = recording.formatTag;
            // With the extensible tag, the real sample format sits at offset 24, so the chunk must
            // hold at least 26 bytes.
            if (tag == 0xFFFE && size >= 26) {
                tag = getU16(in, body + 24); // the sub-format's first two bytes
            }
            recording.floatSamples = tag == 3;
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            // A data size larger than the file is clamped to the bytes present. The loop bounds
            // drop a trailing partial sample.
            const std::size_t end = std::min(in.size(), body + size);
            if (recording.floatSamples && recording.bitsPerSample == 32) {
                for (std::size_t i = body; i + 4 <= end; i += 4) {
                    std::uint32_t bits = getU32(in, i);
                    float value;
                    // memcpy reinterprets the 32 bits as a float without an aliasing cast.
                    std::memcpy(&value, &bits, sizeof value);
                    recording.samples.push_back(value);
                }
            } else if (!recording.floatSamples && recording.bitsPerSample == 16) {
                for (std::size_t i = body; i + 2 <= end; i += 2) {
                    // Dividing by 32768 maps -32768..32767 onto -1 up to just under 1.
                    recording.samples.push_back(static_cast<std::int16_t>(getU16(in, i)) /
                                                32768.0f);
                }
            } else {
                // Any other pairing of format and width, such as 24-bit PCM, is rejected.
                return false;
            }
            // Zero channels counts as failure, because toneAmplitude divides by the channel count.
            return recording.channels > 0;
        }
        // Chunk bodies are padded to an even length, so an odd size of 7 advances 8 bytes past the
        // body.
        at = body + size + (size & 1);
    }
    return false;
}

double toneAmplitude(const Recording& recording, int channel, double frequency, std::size_t first,
                     std::size_t count) {
    // Correlation with a sine and a cosine: 2/N |sum x e^(-iwt)| is the
    // amplitude of a sine at that frequency over whole periods.
    double re = 0.0;
    double im = 0.0;
    const std::size_t frames = recording.samples.size() / recording.channels;
    std::size_t n = 0;
    // Frames past the end are skipped and n counts only the frames used, so a window running off
    // the end is averaged over fewer frames.
    for (std::size_t frame = first; frame < first + count && frame < frames; ++frame, ++n) {
        const double x = recording.samples[frame * recording.channels + channel];
        const double phase = 2.0 * Pi * frequency * frame / recording.sampleRate;
        re += x * std::cos(phase);
        im += x * std::sin(phase);
    }
    // For x = A sin(wt) over whole periods the sum has magnitude A n / 2, so this returns A. An
    // empty range returns 0.
    return n == 0 ? 0.0 : 2.0 * std::sqrt(re * re + im * im) / n;
}
