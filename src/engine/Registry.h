#pragma once

#include <cstdint>
#include <vector>

#include "engine/Entity.h"

namespace engine {

// Every live object and component by id. A slot's generation goes up when
// its entity leaves, so an old id finds nothing once the slot is reused.
class Registry {
public:
    Registry();

    Id Register(Entity* e);
    // Frees the entity's slot; an entity already gone is left alone.
    void Unregister(Entity* e);
    Entity* Lookup(Id id) const;

    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const Slot& s : slots_)
            if (s.entity) fn(s.entity);
    }

private:
    struct Slot {
        Entity* entity = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
};

}  // namespace engine
