#pragma once

#include <cstdint>

// A small fixed-seed generator for scattering grass blades and flowers, so
// every run draws the same pictures.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state(seed) {}
    // Uniform in [0, 1).
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    uint32_t state;
};
