#include "sounds.h"

#include <cmath>
#include <cstdint>

#include "byte_file.h"
#include "scatter.h"

namespace {

double noteFrequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A plucked, rounded tone: fundamental plus softer overtones, a 5 ms attack
// and an exponential decay, so notes start and end without clicks.
double pluck(double frequency, double t, double decay) {
    const double attack = std::min(1.0, t / 0.005);
    const double wave = std::sin(2 * M_PI * frequency * t) +
                        0.35 * std::sin(4 * M_PI * frequency * t) +
                        0.12 * std::sin(6 * M_PI * frequency * t);
    return attack * std::exp(-t / decay) * wave;
}

// Adds one note into a looping buffer: samples past the end wrap round to
// the start, so the loop joins seamlessly.
void addNote(std::vector<double>& loop, double start, double length, double frequency,
             double volume, double decay) {
    const int first = static_cast<int>(start * sampleRate);
    const int count = static_cast<int>(length * sampleRate);
    const int fade = sampleRate / 50;
    const int size = static_cast<int>(loop.size());
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double release = std::min(1.0, static_cast<double>(count - i) / fade);
        loop[(first + i) % size] += volume * release * pluck(frequency, t, decay);
    }
}

void addKick(std::vector<double>& loop, double start, double volume) {
    const int first = static_cast<int>(start * sampleRate);
    const int size = static_cast<int>(loop.size());
    double phase = 0;
    for (int i = 0; i < sampleRate / 8; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        phase += 2 * M_PI * (50 + 90 * std::exp(-t * 40)) / sampleRate;
        loop[(first + i) % size] +=
            volume * std::min(1.0, t / 0.003) * std::exp(-t * 28) * std::sin(phase);
    }
}

void addShaker(std::vector<double>& loop, double start, double volume, Scatter& noise) {
    const int first = static_cast<int>(start * sampleRate);
    const int size = static_cast<int>(loop.size());
    double previous = 0;
    for (int i = 0; i < sampleRate / 20; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double white = noise.between(-1, 1);
        // A first difference tilts the noise towards the highs: a soft hiss.
        loop[(first + i) % size] +=
            volume * std::min(1.0, t / 0.004) * std::exp(-t * 70) * (white - previous) * 0.5;
        previous = white;
    }
}

// Scales to the given peak, so nothing clips and levels are set per file.
void normalise(std::vector<double>& samples, double peakLevel) {
    double peak = 0;
    for (double s : samples) {
        peak = std::max(peak, std::fabs(s));
    }
    if (peak > 0) {
        for (double& s : samples) {
            s *= peakLevel / peak;
        }
    }
}

std::vector<double> silence(double seconds) {
    return std::vector<double>(static_cast<size_t>(seconds * sampleRate), 0.0);
}

// A one-shot note (no wrapping): the buffer is long enough for every note.
void addOneShot(std::vector<double>& out, double start, double length, double frequency,
                double volume, double decay) {
    std::vector<double> note = silence(length);
    addNote(note, 0, length, frequency, volume, decay);
    const size_t first = static_cast<size_t>(start * sampleRate);
    for (size_t i = 0; i < note.size() && first + i < out.size(); ++i) {
        out[first + i] += note[i];
    }
}

} // namespace

std::vector<double> synthMusic() {
    // 12 bars of 4/4 at 120 beats a minute: a 24-second loop in C major.
    constexpr double eighth = 0.25;
    constexpr int bars = 12;
    std::vector<double> loop = silence(bars * 8 * eighth);

    const int chords[bars][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60},
                                 {60, 64, 67}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62},
                                 {57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
    // Eighth notes of the tune as MIDI numbers: 0 holds the previous note,
    // -1 is a rest.
    const int tune[bars][8] = {
        {76, 0, 79, 0, 84, 0, 79, 0},   {74, 0, 79, 83, 86, 0, 83, 0},
        {84, 0, 81, 0, 76, 0, 81, 0},   {81, 79, 77, 0, 72, 0, -1, -1},
        {76, 79, 84, 0, 88, 0, 86, 84}, {83, 0, 79, 0, 74, 0, 79, 0},
        {81, 0, 84, 0, 81, 79, 77, 0},  {79, 0, 0, 0, -1, -1, 74, 76},
        {76, 0, 81, 0, 84, 0, 83, 81},  {81, 0, 77, 0, 84, 0, 81, 0},
        {79, 0, 76, 0, 72, 0, 76, 79},  {74, 0, 0, 0, 71, 0, 74, 0},
    };
    const int arpeggio[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    Scatter noise(97);

    for (int bar = 0; bar < bars; ++bar) {
        const double barStart = bar * 8 * eighth;
        for (int step = 0; step < 8; ++step) {
            const double start = barStart + step * eighth;
            const int note = tune[bar][step];
            if (note > 0) {
                int length = 1;
                while (step + length < 8 && tune[bar][step + length] == 0) {
                    ++length;
                }
                addNote(loop, start, length * eighth, noteFrequency(note), 0.32, 0.35);
            }
            addNote(loop, start, eighth, noteFrequency(chords[bar][arpeggio[step]]), 0.13, 0.18);
            if (step % 2 == 1) {
                addShaker(loop, start, 0.25, noise);
            }
        }
        const double root = noteFrequency(chords[bar][0] - 24);
        addNote(loop, barStart, 3 * eighth, root, 0.38, 0.4);
        addNote(loop, barStart + 4 * eighth, 2 * eighth, root, 0.34, 0.4);
        addNote(loop, barStart + 7 * eighth, eighth, noteFrequency(chords[bar][2] - 24), 0.3, 0.3);
        addKick(loop, barStart, 0.5);
        addKick(loop, barStart + 4 * eighth, 0.45);
    }
    // The music plays under everything: quieter than the effects.
    normalise(loop, 0.5);
    return loop;
}

std::vector<double> synthEffect(const std::string& tag) {
    std::vector<double> out;
    if (tag == "go") {
        // A quick rising arpeggio: off we go.
        out = silence(0.55);
        const int notes[] = {72, 76, 79, 84};
        for (int i = 0; i < 4; ++i) {
            addOneShot(out, i * 0.07, 0.55 - i * 0.07, noteFrequency(notes[i]), 0.5, 0.15);
        }
    } else if (tag == "alright") {
        // A bright two-note chime for a bonus.
        out = silence(0.5);
        addOneShot(out, 0, 0.5, noteFrequency(88), 0.5, 0.12);
        addOneShot(out, 0.09, 0.41, noteFrequency(93), 0.6, 0.16);
    } else if (tag == "cheer") {
        // A little fanfare ending on a held major chord: home at last.
        out = silence(1.4);
        const int run[] = {72, 76, 79};
        for (int i = 0; i < 3; ++i) {
            addOneShot(out, i * 0.11, 0.3, noteFrequency(run[i]), 0.45, 0.12);
        }
        for (int note : {84, 88, 91}) {
            addOneShot(out, 0.33, 1.07, noteFrequency(note), 0.35, 0.45);
        }
    } else if (tag == "death1") {
        // A soft falling slide with a wobble: caught.
        out = silence(0.7);
        double phase = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double frequency = (620 * std::exp(-t * 2.4)) * (1 + 0.03 * std::sin(t * 60));
            phase += 2 * M_PI * frequency / sampleRate;
            const double envelope = std::min(1.0, t / 0.01) * std::min(1.0, (0.7 - t) / 0.08);
            out[i] = envelope * (std::sin(phase) + 0.2 * std::sin(2 * phase));
        }
    } else if (tag == "gameover") {
        // Three sinking notes, the last one long: an enemy took the burrow.
        out = silence(1.9);
        const int notes[] = {67, 66, 65};
        for (int i = 0; i < 3; ++i) {
            addOneShot(out, i * 0.3, 0.32, noteFrequency(notes[i]), 0.5, 0.25);
        }
        addOneShot(out, 0.9, 1.0, noteFrequency(64), 0.5, 0.5);
        addOneShot(out, 0.9, 1.0, noteFrequency(55), 0.35, 0.5);
    }
    normalise(out, 0.8);
    return out;
}

bool writeWav(const std::string& path, const std::vector<double>& samples) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> bytes;
    const auto put = [&bytes](uint32_t value, int count) { putLittleEndian(bytes, value, count); };
    // Byte by byte: GCC 12 at -O3 takes a range insert into the new vector
    // for an overflow and fails a -Werror build.
    const auto tag = [&bytes](const char* text) {
        for (int k = 0; k < 4; ++k) {
            bytes.push_back(static_cast<unsigned char>(text[k]));
        }
    };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(sampleRate, 4);
    put(sampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (double sample : samples) {
        const double clipped = std::max(-1.0, std::min(1.0, sample));
        put(static_cast<uint32_t>(static_cast<int16_t>(std::lround(clipped * 32767))), 2);
    }
    return writeByteFile(path, bytes);
}

bool writeSounds(const std::string& dir) {
    if (!writeWav(dir + "/music.wav", synthMusic())) {
        return false;
    }
    for (const char* tag : {"go", "alright", "cheer", "death1", "gameover"}) {
        if (!writeWav(dir + "/" + tag + ".wav", synthEffect(tag))) {
            return false;
        }
    }
    return true;
}
