// The three music tracks and the camera shutter, synthesised.
//
// Each track is written out as notes (its own key, metre, tempo, chords,
// melody and accompaniment) and rendered into a ring: whatever still rings
// past the end of the loop sounds at its start, so the track repeats without
// a seam or a click.
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "Art.h"

namespace artgen {
namespace {

constexpr double kTau = 2 * M_PI;

double hz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// ---- instruments: a sample at time t (seconds) into a note of frequency f,
// held for len seconds ----

double attack(double t, double seconds) {
    return std::min(1.0, t / seconds);
}
double release(double t, double len, double rate) {
    return t < len ? 1.0 : std::exp(-(t - len) * rate);
}

double electricPiano(double f, double t, double len) {
    double env = attack(t, 0.004) * release(t, len, 14);
    return env * (std::sin(kTau * f * t) * std::exp(-2.2 * t) +
                  0.45 * std::sin(kTau * 2 * f * t) * std::exp(-4 * t) +
                  0.18 * std::sin(kTau * 3 * f * t) * std::exp(-7 * t));
}

double bell(double f, double t, double len) {
    double env = attack(t, 0.002) * release(t, len + 0.4, 6) * std::exp(-2.4 * t);
    return env * std::sin(kTau * f * t + 1.4 * std::exp(-5 * t) * std::sin(kTau * 3.5 * f * t));
}

double marimba(double f, double t, double) {
    return attack(t, 0.002) * (std::sin(kTau * f * t) * std::exp(-9 * t) +
                               0.25 * std::sin(kTau * 3.9 * f * t) * std::exp(-30 * t));
}

double pluckBass(double f, double t, double len) {
    double env = attack(t, 0.003) * release(t, len, 18) * std::exp(-2.5 * t);
    return env * (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t) * std::exp(-6 * t));
}

double softLead(double f, double t, double len) {
    // A rounded square: odd harmonics, quickly thinning.
    double env = attack(t, 0.012) * release(t, len, 16) * (0.75 + 0.25 * std::exp(-3 * t));
    double s = 0;
    for (int k = 1; k <= 7; k += 2) s += std::sin(kTau * k * f * t) / (k * k * 0.6 + 0.4);
    return env * s * 0.7;
}

double flute(double f, double t, double len) {
    double vibrato = t > 0.18 ? 0.006 * std::sin(kTau * 5.2 * t) * std::min(1.0, (t - 0.18) * 4) : 0.0;
    double phase = kTau * f * t * (1 + vibrato);
    double env = attack(t, 0.05) * release(t, len, 12);
    return env * (std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase));
}

double pad(double f, double t, double len) {
    double env = attack(t, 0.25) * release(t, len, 4);
    return env *
           (std::sin(kTau * f * t) + std::sin(kTau * f * 1.004 * t) + 0.3 * std::sin(kTau * 2 * f * t)) / 2.3;
}

// ---- percussion: a sample at time t into the hit ----

double kick(double t) {
    return std::sin(kTau * (48 * t + 2.2 * (1 - std::exp(-28 * t)))) * std::exp(-9 * t);
}

// Noise that is the same at every build and every hit of a kind.
double noise(uint64_t hit, size_t i) {
    uint64_t z = hit * 0x9E3779B97F4A7C15ull + i * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 31)) * 0x94D049BB133111EBull;
    return double(z >> 11) / double(1ull << 52) - 1.0;
}

// ---- the ring the track is rendered into ----

class Ring {
public:
    Ring(double seconds, int rate) : s_(size_t(std::llround(seconds * rate)), 0.0), rate_(rate) {}

    // A note from `start` for `len` seconds, rendered for `len + tail` seconds.
    void note(const std::function<double(double, double, double)>& voice, double start, double len,
              double midi, double amp, double tail = 1.2) {
        double f = hz(midi);
        size_t n = size_t((len + tail) * rate_);
        size_t at = size_t(std::llround(start * rate_));
        for (size_t i = 0; i < n; ++i) s_[(at + i) % s_.size()] += amp * voice(f, double(i) / rate_, len);
    }

    void hit(const std::function<double(double, size_t)>& drum, double start, double amp, double seconds) {
        size_t n = size_t(seconds * rate_);
        size_t at = size_t(std::llround(start * rate_));
        for (size_t i = 0; i < n; ++i) s_[(at + i) % s_.size()] += amp * drum(double(i) / rate_, i);
    }

    // A soft feedback echo that wraps around the ring too; a few turns let it
    // settle into the same state at the seam.
    void echo(double delaySeconds, double feedback, double mix) {
        size_t d = size_t(delaySeconds * rate_);
        std::vector<double> wet(s_.size(), 0.0);
        for (int turn = 0; turn < 4; ++turn)
            for (size_t i = 0; i < s_.size(); ++i) {
                size_t j = (i + s_.size() - d) % s_.size();
                wet[i] = feedback * (s_[j] + wet[j]);
            }
        for (size_t i = 0; i < s_.size(); ++i) s_[i] += mix * wet[i];
    }

    std::vector<double> finish(double peak) {
        double mean = 0, top = 1e-9;
        for (double v : s_) mean += v;
        mean /= double(s_.size());
        for (double& v : s_) top = std::max(top, std::fabs(v -= mean));
        for (double& v : s_) v *= peak / top;
        return std::move(s_);
    }

private:
    std::vector<double> s_;
    int rate_;
};

// ---- the songs ----

struct Note {
    double pitch;  // semitones above the tonic; kRest for a rest
    double beats;
};
constexpr double kRest = -100;

struct Chord {
    int root;  // semitones above the tonic
    bool minor;
};

struct Song {
    double bpm;
    int beatsPerBar;
    int tonic;                  // MIDI note of the melody's tonic
    std::vector<Chord> chords;  // one a bar
    std::vector<Note> melody;
};

std::vector<int> chordTones(const Chord& c) {
    return {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
}

void checkLength(const Song& s) {
    double beats = 0;
    for (const Note& n : s.melody) beats += n.beats;
    if (std::fabs(beats - double(s.chords.size() * size_t(s.beatsPerBar))) > 1e-9)
        throw std::runtime_error("a melody does not fill its bars");
}

// Lays the melody over the bars with one voice.
void playMelody(Ring& ring, const Song& s, const std::function<double(double, double, double)>& voice,
                double amp, double transpose, double legato) {
    double beat = 60.0 / s.bpm, at = 0;
    for (const Note& n : s.melody) {
        if (n.pitch != kRest)
            ring.note(voice, at * beat, n.beats * beat * legato, s.tonic + n.pitch + transpose, amp);
        at += n.beats;
    }
}

// "Memo": C major, 4/4, an unhurried electric piano with a bell melody.
Song memo() {
    Song s{100, 4, 72, {}, {}};
    s.chords = {{0, false}, {9, true},  {5, false}, {7, false}, {0, false}, {9, true},
                {2, true},  {7, false}, {5, false}, {7, false}, {4, true},  {9, true},
                {5, false}, {7, false}, {0, false}, {7, false}};
    s.melody = {
        {4, 1},    {7, 1},    {12, 1.5}, {11, 0.5},  {9, 2},    {7, 1},   {4, 1},  {5, 1},     {9, 1},
        {12, 1},   {9, 1},    {7, 3},    {kRest, 1}, {4, 1},    {7, 1},   {12, 1}, {14, 1},    {16, 2},
        {14, 1},   {12, 1},   {14, 1},   {12, 1},    {9, 1},    {5, 1},   {7, 2},  {11, 1},    {14, 1},
        {9, 1.5},  {7, 0.5},  {5, 1},    {9, 1},     {11, 1.5}, {9, 0.5}, {7, 2},  {7, 1},     {11, 1},
        {16, 1.5}, {14, 0.5}, {12, 3},   {9, 1},     {9, 1},    {12, 1},  {17, 1}, {16, 1},    {14, 2},
        {11, 1},   {7, 1},    {12, 2},   {16, 1},    {14, 1},   {11, 2},  {14, 1}, {kRest, 1},
    };
    return s;
}

std::vector<double> renderMemo(int rate) {
    Song s = memo();
    checkLength(s);
    const double beat = 60.0 / s.bpm;
    Ring ring(double(s.chords.size()) * s.beatsPerBar * beat, rate);
    for (size_t bar = 0; bar < s.chords.size(); ++bar) {
        double t0 = double(bar) * s.beatsPerBar * beat;
        std::vector<int> tones = chordTones(s.chords[bar]);
        // Chords on 1, the and of 2, and 4; a walking-ish bass under them.
        for (double b : {0.0, 1.5, 3.0})
            for (int tone : tones)
                ring.note(electricPiano, t0 + b * beat, beat * 0.9, s.tonic - 12 + tone, 0.07);
        int root = s.tonic - 24 + s.chords[bar].root;
        const double bassBeats[] = {0, 1.5, 2, 3};
        const int bassSteps[] = {0, 7, 12, 7};
        for (int k = 0; k < 4; ++k)
            ring.note(pluckBass, t0 + bassBeats[k] * beat, beat * 0.8, root + bassSteps[k], 0.22);
        for (int b = 0; b < 4; ++b) {
            if (b % 2 == 0) ring.hit([](double t, size_t) { return kick(t); }, t0 + b * beat, 0.28, 0.4);
            for (double half : {0.0, 0.5}) {
                uint64_t id = bar * 8 + size_t(b * 2) + size_t(half * 2);
                double amp = half == 0 ? 0.05 : 0.035;
                ring.hit([id](double t, size_t i) { return noise(id % 7, i) * std::exp(-70 * t); },
                         t0 + (b + half) * beat, amp, 0.08);
            }
        }
    }
    playMelody(ring, s, bell, 0.16, 0, 0.95);
    ring.echo(beat * 0.75, 0.3, 0.35);
    return ring.finish(0.8);
}

// "Clockwise": A minor, 4/4, quick; a ticking marimba ostinato, a plucked
// bass and a square lead; the last third plays the tune again on bells, an
// octave down.
Song clockwise() {
    Song s{126, 4, 69, {}, {}};
    const std::vector<Chord> a = {{0, true}, {8, false}, {3, false}, {10, false},
                                  {0, true}, {8, false}, {7, false}, {7, false}};
    const std::vector<Chord> b = {{5, true}, {0, true}, {8, false}, {7, false},
                                  {5, true}, {0, true}, {8, false}, {7, false}};
    s.chords = a;
    s.chords.insert(s.chords.end(), b.begin(), b.end());
    s.chords.insert(s.chords.end(), a.begin(), a.end());
    s.melody = {
        {12, 0.5}, {7, 0.5},  {12, 0.5}, {14, 0.5}, {15, 1}, {14, 1},    {12, 1.5}, {8, 0.5},  {12, 1},
        {15, 1},   {14, 0.5}, {12, 0.5}, {10, 1},   {7, 2},  {10, 1},    {12, 0.5}, {14, 0.5}, {10, 2},
        {12, 0.5}, {7, 0.5},  {12, 0.5}, {14, 0.5}, {15, 1}, {17, 1},    {20, 1.5}, {17, 0.5}, {15, 2},
        {14, 1},   {11, 1},   {14, 1},   {17, 1},   {19, 2}, {kRest, 2}, {17, 1},   {15, 1},   {14, 1},
        {12, 1},   {12, 1.5}, {7, 0.5},  {12, 2},   {15, 1}, {17, 1},    {20, 1},   {17, 1},   {14, 2},
        {11, 2},   {17, 0.5}, {19, 0.5}, {20, 1},   {17, 1}, {14, 1},    {15, 1},   {12, 1},   {7, 2},
        {8, 1},    {12, 1},   {15, 1},   {14, 1},   {11, 2}, {7, 2},
    };
    return s;
}

std::vector<double> renderClockwise(int rate) {
    Song s = clockwise();
    // The tune covers the first sixteen bars; the bells take the first eight
    // again over the last eight.
    double tuneBeats = 0;
    for (const Note& n : s.melody) tuneBeats += n.beats;
    if (std::fabs(tuneBeats - 16 * 4) > 1e-9)
        throw std::runtime_error("the clockwise tune is not sixteen bars");
    const double beat = 60.0 / s.bpm;
    Ring ring(double(s.chords.size()) * s.beatsPerBar * beat, rate);
    for (size_t bar = 0; bar < s.chords.size(); ++bar) {
        double t0 = double(bar) * s.beatsPerBar * beat;
        std::vector<int> tones = chordTones(s.chords[bar]);
        if (s.chords[bar].root == 7 && !s.chords[bar].minor) tones[1] = 11;  // E major: the leading note
        const int order[] = {0, 1, 2, 1};
        for (int k = 0; k < 16; ++k) {
            int tone = tones[size_t(order[k % 4])] + (k % 8 >= 4 ? 12 : 0);
            ring.note(marimba, t0 + k * beat / 4, beat / 4, s.tonic - 12 + tone, k % 4 == 0 ? 0.11 : 0.075,
                      0.5);
        }
        int root = s.tonic - 24 + s.chords[bar].root;
        const double bassBeats[] = {0, 1.5, 2, 3.5};
        const int bassSteps[] = {0, 12, 0, 12};
        for (int k = 0; k < 4; ++k)
            ring.note(pluckBass, t0 + bassBeats[k] * beat, beat * 0.45, root + bassSteps[k], 0.24);
        // Tick and tock on every beat.
        for (int b = 0; b < 4; ++b) {
            double f = b % 2 == 0 ? 2400 : 1800;
            ring.hit([f](double t, size_t) { return std::sin(kTau * f * t) * std::exp(-90 * t); },
                     t0 + b * beat, 0.06, 0.06);
        }
        if (bar % 2 == 0) ring.hit([](double t, size_t) { return kick(t); }, t0, 0.22, 0.4);
    }
    playMelody(ring, s, softLead, 0.09, 0, 0.85);
    Song bells = s;
    bells.melody.clear();
    double beats = 0;
    for (const Note& n : s.melody) {
        if (beats >= 32) break;
        bells.melody.push_back(n);
        beats += n.beats;
    }
    double start = 16 * 4 * beat, at = 0;
    for (const Note& n : bells.melody) {
        if (n.pitch != kRest)
            ring.note(bell, start + at * beat, n.beats * beat * 0.9, s.tonic - 12 + n.pitch, 0.2);
        at += n.beats;
    }
    ring.echo(beat * 0.5, 0.25, 0.3);
    return ring.finish(0.8);
}

// "Come Listen With Me": F major, a waltz; a flute over bass and chords in
// three, with a soft pad.
Song comeListen() {
    Song s{112, 3, 65, {}, {}};
    const std::vector<Chord> a = {{0, false}, {9, true}, {5, false}, {7, false},
                                  {0, false}, {9, true}, {2, true},  {7, false}};
    const std::vector<Chord> a2 = {{0, false}, {9, true}, {5, false}, {7, false},
                                   {0, false}, {9, true}, {7, false}, {0, false}};
    const std::vector<Chord> b = {{5, false}, {7, false}, {4, true},  {9, true},
                                  {2, true},  {7, false}, {0, false}, {7, false}};
    for (const auto* part : {&a, &a2, &b, &a}) s.chords.insert(s.chords.end(), part->begin(), part->end());
    const std::vector<Note> phrase = {{7, 1},    {12, 1},   {16, 1}, {16, 2}, {14, 1},
                                      {17, 1.5}, {16, 0.5}, {14, 1}, {11, 2}, {7, 1},
                                      {7, 1},    {12, 1},   {16, 1}, {21, 2}, {19, 1}};
    const std::vector<Note> endA = {{19, 1}, {17, 1}, {14, 1}, {16, 2}, {14, 1}};
    const std::vector<Note> endA2 = {{14, 1}, {17, 1}, {16, 1}, {12, 3}};
    const std::vector<Note> partB = {{17, 2}, {19, 1}, {19, 2}, {16, 1}, {16, 1}, {19, 1}, {16, 1},
                                     {21, 2}, {16, 1}, {14, 1}, {17, 1}, {21, 1}, {19, 1}, {14, 1},
                                     {11, 1}, {12, 2}, {16, 1}, {14, 2}, {11, 1}};
    for (const auto* part : {&phrase, &endA, &phrase, &endA2, &partB, &phrase, &endA})
        s.melody.insert(s.melody.end(), part->begin(), part->end());
    return s;
}

std::vector<double> renderComeListen(int rate) {
    Song s = comeListen();
    checkLength(s);
    const double beat = 60.0 / s.bpm;
    Ring ring(double(s.chords.size()) * s.beatsPerBar * beat, rate);
    for (size_t bar = 0; bar < s.chords.size(); ++bar) {
        double t0 = double(bar) * s.beatsPerBar * beat;
        std::vector<int> tones = chordTones(s.chords[bar]);
        int root = s.tonic - 24 + s.chords[bar].root;
        ring.note(pluckBass, t0, beat * 0.9, bar % 2 == 0 ? root : root + 7 - 12, 0.26);
        for (int b = 1; b < 3; ++b)
            for (int tone : tones)
                ring.note(electricPiano, t0 + b * beat, beat * 0.45, s.tonic - 12 + tone, 0.05);
        for (int tone : tones) ring.note(pad, t0, 3 * beat, s.tonic - 12 + tone, 0.035, 0.6);
        ring.hit([bar](double t, size_t i) { return noise(bar % 3 + 11, i) * std::exp(-55 * t); }, t0 + beat,
                 0.025, 0.1);
    }
    playMelody(ring, s, flute, 0.15, 0, 0.92);
    ring.echo(beat, 0.28, 0.4);
    return ring.finish(0.8);
}

}  // namespace

std::vector<double> musicTrack(int track, int rate) {
    switch (track) {
        case 0:
            return renderMemo(rate);
        case 1:
            return renderClockwise(rate);
        default:
            return renderComeListen(rate);
    }
}

std::vector<double> shutterSound(int rate) {
    // The first curtain, then the second: each a sharp click over a burst of
    // filtered noise, with the spring ringing under them.
    std::vector<double> v(size_t(0.3 * rate), 0.0);
    double lowPassed = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        double t = double(i) / rate;
        double second = t - 0.11;
        double curtains = std::exp(-90 * t) + (second > 0 ? 0.8 * std::exp(-70 * second) : 0.0);
        lowPassed += 0.35 * (noise(99, i) - lowPassed);
        double click = std::sin(kTau * 3100 * t) * std::exp(-400 * t) +
                       (second > 0 ? 0.8 * std::sin(kTau * 2700 * second) * std::exp(-380 * second) : 0.0);
        double spring = 0.12 * std::sin(kTau * 620 * t) * std::exp(-22 * t);
        v[i] = 0.75 * lowPassed * curtains + 0.5 * click + spring;
    }
    return v;
}

}  // namespace artgen
