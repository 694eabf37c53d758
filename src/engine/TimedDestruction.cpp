#include "engine/TimedDestruction.h"

#include "engine/Lifecycle.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace engine {

void TimedDestruction::Add(Id object, double time) {
    if (!registry_.Lookup(object)) return;
    entries_.push_back({object, time, clock_.frame});
}

void TimedDestruction::RunDue() {
    if (entries_.empty()) return;
    // Marking runs no game code (that waits for the sweep), so the list cannot change under us.
    std::vector<Id> due;
    std::erase_if(entries_, [&](const Entry& t) {
        if (!registry_.Lookup(t.object)) return true;
        if (!clock_.Due(t.filedFrame, t.time)) return false;
        due.push_back(t.object);
        return true;
    });
    for (Id id : due)
        if (auto* o = dynamic_cast<Object*>(registry_.Lookup(id))) lifecycle_.MarkDestroy(o);
}

}  // namespace engine
