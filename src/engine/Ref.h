#pragma once

#include "engine/Entity.h"

namespace engine {

// A reference that can dangle safely: it holds only the target's id and looks
// it up on every use, so it reads as empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Entity*>(target)->GetId() : Id{}) {}

    T* Get() const {
        Entity* e = LookupEntity(id_);
        return e ? static_cast<T*>(e) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* o) const { return Get() == o; }
    Id GetId() const { return id_; }
    void Reset() { id_ = {}; }

private:
    Id id_;
};

}  // namespace engine
