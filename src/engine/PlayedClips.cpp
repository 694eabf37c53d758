/*
 * Keeps one journal for the whole process behind one mutex: Start opens it, Note appends to it,
 * and Take empties it without ending the recording.
 */
#include "engine/PlayedClips.h"

#include <mutex>

#include "engine/AudioClip.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

namespace {
struct Journal {
    std::mutex mutex;
    bool recording = false;
    std::vector<PlayedClips::Play> plays;
    size_t dropped = 0;
};
Journal& TheJournal() {
    static Journal journal;
    return journal;
}
}  // namespace

namespace {
// Starting and stopping both begin from an empty journal.
void Reset(bool recording) {
    Journal& j = TheJournal();
    std::lock_guard lock(j.mutex);
    j.recording = recording;
    j.plays.clear();
    j.dropped = 0;
}
}  // namespace

void PlayedClips::Start() {
    Reset(true);
}
// Discards plays not yet taken, so a caller who wants them calls Take first.
void PlayedClips::Stop() {
    Reset(false);
}

bool PlayedClips::Recording() {
    Journal& j = TheJournal();
    std::lock_guard lock(j.mutex);
    return j.recording;
}

void PlayedClips::Note(const AudioClip& clip, const Object* source, bool oneShot) {
    Journal& j = TheJournal();
    std::lock_guard lock(j.mutex);
    if (!j.recording) return;
    if (j.plays.size() >= kLimit) {
        ++j.dropped;
        return;
    }
    // Without a current world the play is noted at frame 0.
    uint64_t frame = World::HasCurrent() ? World::Current().FrameCount() : 0;
    j.plays.push_back({clip.Name(), source ? source->Path() : std::string(), frame, oneShot});
}

std::vector<PlayedClips::Play> PlayedClips::Take(size_t* dropped) {
    Journal& j = TheJournal();
    std::lock_guard lock(j.mutex);
    std::vector<Play> out;
    // The swap leaves the journal an empty list. The dropped count restarts below even when the
    // caller did not ask for it.
    out.swap(j.plays);
    if (dropped) *dropped = j.dropped;
    j.dropped = 0;
    return out;
}

}  // namespace engine
