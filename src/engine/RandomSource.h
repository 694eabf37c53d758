#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// The game's one source of random numbers. It starts from a fixed seed;
// play seeds it from the system, tests and scripts seed it themselves or
// script its draws.
class RandomSource {
public:
    RandomSource() : generator_(5489u) {}

    void Seed(uint32_t seed) { generator_.seed(seed); }
    // A seed from the system, different from run to run: what play starts
    // with, so that installs do not all draw the same numbers.
    static uint32_t SystemSeed();
    // Integers in [min, max); min when max <= min.
    int Int(int min, int max);
    // Floats in [min, max], both ends included.
    float Float(float min, float max);

    // Draws that tests script: taken first, in order, before the generator is asked.
    std::vector<int> scriptedInts;
    std::vector<float> scriptedFloats;

private:
    std::mt19937 generator_;
};

}  // namespace engine
