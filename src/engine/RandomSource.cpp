#include "engine/RandomSource.h"

#include <unistd.h>

#include <chrono>
#include <exception>

namespace engine {

int RandomSource::Int(int min, int max) {
    if (!scriptedInts.empty()) {
        int v = scriptedInts.front();
        scriptedInts.erase(scriptedInts.begin());
        return v;
    }
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(generator_);
}

float RandomSource::Float(float min, float max) {
    if (!scriptedFloats.empty()) {
        float v = scriptedFloats.front();
        scriptedFloats.erase(scriptedFloats.begin());
        return v;
    }
    // A uniform draw over the generator's whole range, so both ends can come out.
    double u = static_cast<double>(generator_() - std::mt19937::min()) /
               static_cast<double>(std::mt19937::max() - std::mt19937::min());
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

uint32_t RandomSource::SystemSeed() {
    try {
        return std::random_device{}();
    } catch (const std::exception&) {
        // No entropy device: the clock and the process still differ per run.
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return static_cast<uint32_t>(now) ^ (static_cast<uint32_t>(getpid()) << 16);
    }
}

}  // namespace engine
