/*
 * Keeps a record of each started voice for tests to query, while an inner silent backend issues
 * the ids and times the clips. Play appends a record, which Stop and SetVolume later find by id
 * and edit; after Clear they find none.
 */
#include "engine/RecordingAudio.h"

#include "engine/Audio.h"
#include "engine/AudioClip.h"
#include "engine/World.h"

namespace engine {

RecordingAudio& RecordingAudio::Install() {
    auto backend = std::make_unique<RecordingAudio>();
    // Taken now, because the move below empties the pointer.
    RecordingAudio& ref = *backend;
    Audio::Use(std::move(backend));
    return ref;
}

uint64_t RecordingAudio::Play(const AudioClip& clip, float volume, bool loop) {
    uint64_t voice = timing_.Play(clip, volume, loop);
    // A play that gets id 0 leaves no record.
    if (voice)
        started_.push_back(
            {voice, clip.Name(), volume, loop, World::HasCurrent() ? World::Current().Time() : 0});
    return voice;
}

// The pointer goes into started_, so the next Play or Clear may leave it dangling.
RecordingAudio::Voice* RecordingAudio::Find(uint64_t voice) {
    for (Voice& v : started_)
        if (v.voice == voice) return &v;
    return nullptr;
}

void RecordingAudio::Stop(uint64_t voice) {
    timing_.Stop(voice);
    if (Voice* v = Find(voice)) v->stopped = true;
}

void RecordingAudio::SetVolume(uint64_t voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

std::vector<std::string> RecordingAudio::Clips() const {
    std::vector<std::string> out;
    for (const Voice& v : started_) out.push_back(v.clip);
    return out;
}

int RecordingAudio::Count(std::string_view clip) const {
    int n = 0;
    for (const Voice& v : started_) n += v.clip == clip;
    return n;
}

std::vector<RecordingAudio::Voice> RecordingAudio::Playing() const {
    std::vector<Voice> out;
    for (const Voice& v : started_)
        if (!v.stopped && timing_.IsPlaying(v.voice)) out.push_back(v);
    return out;
}

}  // namespace engine
