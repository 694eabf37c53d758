/*
 * Stores the world time at which each voice ends and compares it with the clock when asked, so
 * nothing runs per frame.
 */
#include "engine/SilentAudio.h"

#include <limits>

#include "engine/AudioClip.h"
#include "engine/World.h"

namespace engine {

namespace {
double Now() {
    return World::HasCurrent() ? World::Current().Time() : 0.0;
}
}  // namespace

uint64_t SilentAudio::Play(const AudioClip& clip, float, bool loop) {
    double now = Now();
    std::erase_if(voices_, [now](const auto& v) { return now >= v.second; });
    if (clip.Length() <= 0) return 0;
    uint64_t voice = next_++;
    // A loop ends at infinity, so the sweep above keeps it until Stop.
    voices_[voice] = loop ? std::numeric_limits<double>::infinity() : now + clip.Length();
    return voice;
}

bool SilentAudio::IsPlaying(uint64_t voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Now() < it->second;
}

}  // namespace engine
