// Click, shutter and three short music loops, synthesised.
#include <algorithm>
#include <cmath>

#include "Art.h"

namespace artgen {
namespace {

constexpr int kRate = 22050;

std::vector<int16_t> toPcm(const std::vector<double>& v) {
    std::vector<int16_t> out(v.size());
    for (size_t i = 0; i < v.size(); ++i) out[i] = int16_t(std::clamp(v[i], -1.0, 1.0) * 32000);
    return out;
}

std::vector<double> click(double freq, double seconds) {
    std::vector<double> v(size_t(seconds * kRate));
    for (size_t i = 0; i < v.size(); ++i) {
        double t = double(i) / kRate;
        v[i] = 0.6 * std::sin(2 * M_PI * freq * t) * std::exp(-t * 60) +
               0.25 * std::sin(2 * M_PI * freq * 1.5 * t) * std::exp(-t * 90);
    }
    return v;
}

std::vector<double> shutter() {
    std::vector<double> v(size_t(0.32 * kRate));
    Rng r(42);
    for (size_t i = 0; i < v.size(); ++i) {
        double t = double(i) / kRate;
        double noise = r.between(-1, 1);
        double first = std::exp(-t * 70), second = t > 0.12 ? std::exp(-(t - 0.12) * 50) : 0;
        v[i] = noise * (0.7 * first + 0.5 * second) + 0.3 * std::sin(2 * M_PI * 180 * t) * first;
    }
    return v;
}

double noteFreq(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A melody over a four-chord bass; the loop ends where it began so it repeats cleanly.
std::vector<double> music(int track) {
    const double bpm = track == 0 ? 112 : (track == 1 ? 96 : 128);
    const double beat = 60.0 / bpm;
    const int bars = 8;
    const double seconds = bars * 4 * beat;
    std::vector<double> v(size_t(seconds * kRate), 0.0);
    static const int chords[3][4] = {{0, -4, -7, -2}, {0, 5, -3, -5}, {0, -5, -3, 4}};
    static const int scale[7] = {0, 2, 4, 5, 7, 9, 11};
    const int root = track == 0 ? 3 : (track == 1 ? -2 : 5);  // C5, G4, D5
    Rng r(500 + track);
    auto add = [&](double start, double len, double freq, double amp, bool soft) {
        size_t a = size_t(start * kRate), b = std::min(v.size(), size_t((start + len) * kRate));
        for (size_t i = a; i < b; ++i) {
            double t = double(i - a) / kRate;
            double env = std::min(1.0, t * 200) * std::exp(-t * (soft ? 2.5 : 5.0));
            double tail = std::min(1.0, (len - t) * 60);
            double phase = std::fmod(freq * t, 1.0);
            double tri = 4 * std::fabs(phase - 0.5) - 1;
            v[i] += amp * env * tail * (soft ? std::sin(2 * M_PI * freq * t) : tri);
        }
    };
    for (int bar = 0; bar < bars; ++bar) {
        int chord = chords[track][bar % 4];
        for (int b = 0; b < 4; ++b) {
            double start = (bar * 4 + b) * beat;
            add(start, beat * 0.95, noteFreq(root - 24 + chord), 0.22, true);
            if (b % 2 == 1) add(start, beat * 0.5, noteFreq(root - 12 + chord + 7), 0.08, true);
        }
        for (int step = 0; step < 8; ++step) {
            if (r.range(0, 5) == 0 && !(bar == 0 && step == 0)) continue;
            int degree = r.range(0, 6);
            int octave = r.range(0, 3) == 0 ? 12 : 0;
            double start = (bar * 8 + step) * beat / 2;
            add(start, beat / 2 * 0.9, noteFreq(root + chord + scale[degree] + octave), 0.14, false);
        }
    }
    return v;
}

}  // namespace

void addSounds(ArtBook& book, Json& m) {
    Json sounds;
    auto add = [&](const std::string& name, const std::vector<double>& v) {
        std::string path = "sound/" + name + ".wav";
        sounds[name] = {{"path", path}, {"seconds", double(v.size()) / kRate}, {"rate", kRate}};
        book.sound(path, toPcm(v), kRate);
    };
    add("click", click(1800, 0.05));
    add("click2", click(2600, 0.07));
    add("shutter", shutter());
    for (int t = 0; t < 3; ++t) add("bgm_0" + std::to_string(t + 1), music(t));
    m["sounds"] = sounds;
}

}  // namespace artgen
