#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Every object and component has an id: a slot in the world's Registry plus the
// generation of that slot, so an id of something destroyed never finds the
// thing that later reuses its slot.
struct Id {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool Valid() const { return generation != 0; }
    constexpr bool operator==(const Id&) const = default;
};

class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    Id GetId() const { return id_; }

private:
    friend class Registry;
    Id id_;
};

// Looks an id up in the current world's registry; null when it is gone.
Entity* LookupEntity(Id id);

}  // namespace engine

template <>
struct std::hash<engine::Id> {
    size_t operator()(const engine::Id& id) const noexcept {
        return (static_cast<size_t>(id.generation) << 32) ^ id.index;
    }
};
