// The clicks, synthesised; the music and the shutter come from MusicArt.cpp.
#include <algorithm>
#include <cmath>

#include "Art.h"

namespace artgen {
namespace {

constexpr int kRate = 22050;

// Values beyond -1 to 1 are clamped before the cast, as they might not fit 16 bits. Full level
// becomes 32000, a little below the limit of 32767.
std::vector<int16_t> toPcm(const std::vector<double>& v) {
    std::vector<int16_t> out(v.size());
    for (size_t i = 0; i < v.size(); ++i) out[i] = int16_t(std::clamp(v[i], -1.0, 1.0) * 32000);
    return out;
}

// Two sines, the upper at 1.5 times the frequency and fading faster, so the start is brighter than
// the tail. After 0.05 seconds the main one is down to exp(-3), about 5 percent.
std::vector<double> click(double freq, double seconds) {
    std::vector<double> v(size_t(seconds * kRate));
    for (size_t i = 0; i < v.size(); ++i) {
        double t = double(i) / kRate;
        v[i] = 0.6 * std::sin(2 * M_PI * freq * t) * std::exp(-t * 60) +
               0.25 * std::sin(2 * M_PI * freq * 1.5 * t) * std::exp(-t * 90);
    }
    return v;
}

}  // namespace

void addSounds(ArtBook& book, Json& m) {
    Json sounds;
    auto add = [&](const std::string& name, const std::vector<double>& v) {
        std::string path = "sound/" + name + ".wav";
        // The length is taken from the samples made: 0.05 seconds gives 1102 samples.
        sounds[name] = {{"path", path}, {"seconds", double(v.size()) / kRate}, {"rate", kRate}};
        book.sound(path, toPcm(v), kRate);
    };
    add("click", click(1800, 0.05));
    add("click2", click(2600, 0.07));
    add("shutter", shutterSound(kRate));
    for (int t = 0; t < 3; ++t) add("bgm_0" + std::to_string(t + 1), musicTrack(t, kRate));
    m["sounds"] = sounds;
}

}  // namespace artgen
