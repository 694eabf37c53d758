/*
 * Hands out ids pairing a slot index with that slot's generation, and resolves them back to
 * entities. Unregister raises the generation and queues the slot for reuse, so earlier ids stop
 * matching.
 */
#include "engine/Registry.h"

namespace engine {

// Slot 0 is never handed out, so a zero id is never valid.
Registry::Registry() {
    slots_.push_back({});
}

Id Registry::Register(Entity* e) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].entity = e;
    e->id_ = {index, slots_[index].generation};
    return e->id_;
}

void Registry::Unregister(Entity* e) {
    Id id = e->id_;
    if (!id.Valid() || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    // The entity keeps its old id, so a second call stops here and cannot queue the slot twice.
    if (s.generation != id.generation) return;
    s.entity = nullptr;
    // After 4294967295 the count restarts at 1.
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(id.index);
}

Entity* Registry::Lookup(Id id) const {
    if (!id.Valid() || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.entity : nullptr;
}

}  // namespace engine
