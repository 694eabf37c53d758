#pragma once

#include <cassert>
#include <cstddef>

#include "engine/Entity.h"

namespace engine {

// A reference that can dangle safely: it holds only the target's id and looks
// it up on every use, so it reads as empty once the target is destroyed, also
// after its registry slot went to something else.
//
// Keep the Ref, not the pointer: a pointer from Get() is good only until the
// end of the call that got it, and never across a co_await, since the frame
// may destroy the target while the routine waits. After a wait, ask the Ref
// again (and check it: a routine's owner can outlive what it points at).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Entity*>(target)->GetId() : Id{}) {}

    // The target, or null once it is gone: the one way to ask without asserting.
    T* Get() const {
        Entity* e = LookupEntity(id_);
        return e ? static_cast<T*>(e) : nullptr;
    }
    // Dereferencing asserts that the target is there: code that may meet an
    // empty reference checks it (if (ref)) or uses Get().
    T* operator->() const {
        T* t = Get();
        assert(t && "dereferencing an empty Ref");
        return t;
    }
    T& operator*() const {
        T* t = Get();
        assert(t && "dereferencing an empty Ref");
        return *t;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* o) const { return Get() == o; }
    Id GetId() const { return id_; }
    void Reset() { id_ = {}; }

private:
    Id id_;
};

}  // namespace engine
