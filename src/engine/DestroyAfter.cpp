#include "engine/DestroyAfter.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

void DestroyAfter(Object* object, double seconds) {
    if (!object) return;
    World& w = World::Current();
    w.DestroyAt(object->GetId(), w.Time() + seconds);
}

void World::DestroyAt(Id object, double time) {
    if (!Lookup(object)) return;
    timedDestroys_.push_back({object, time, frame_});
}

void World::RunTimedDestroys() {
    if (timedDestroys_.empty()) return;
    // Destroying runs no game code until the sweep, so the list cannot change under us.
    std::vector<Id> due;
    std::erase_if(timedDestroys_, [&](const TimedDestroy& t) {
        if (!Lookup(t.object)) return true;
        if (frame_ <= t.filedFrame || time_ + 1e-9 < t.time) return false;
        due.push_back(t.object);
        return true;
    });
    for (Id id : due)
        if (auto* o = dynamic_cast<Object*>(Lookup(id))) MarkDestroy(o);
}

}  // namespace engine
