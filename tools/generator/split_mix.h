#pragma once

#include <cstdint>

// The generator's random numbers: SplitMix64, whose output is fixed by its
// definition, so a seed makes the same stage on every machine and library
// (the standard distributions are not specified bit for bit).
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state(seed) {}

    std::uint64_t next() {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, bound), bound > 0: draws past the last whole multiple of
    // bound are thrown back, so no value is favoured.
    std::uint64_t below(std::uint64_t bound) {
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        std::uint64_t draw = next();
        while (draw >= limit) {
            draw = next();
        }
        return draw % bound;
    }

    // Uniform in [low, high].
    int between(int low, int high) {
        return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low) + 1));
    }

    // True once in `in` draws.
    bool oneIn(int in) { return below(static_cast<std::uint64_t>(in)) == 0; }

private:
    std::uint64_t state;
};

// The seed of candidate `index` of a run from `seed`: each candidate draws from
// its own stream, so which thread makes it changes nothing.
inline std::uint64_t candidateSeed(std::uint64_t seed, std::uint64_t index) {
    return SplitMix(seed ^ (index * 0xD1B54A32D192ED03ull)).next();
}
