#pragma once

#include <functional>
#include <vector>

#include "engine/Entity.h"
#include "engine/Keys.h"
#include "engine/Registry.h"

namespace engine {

class Component;

// Who answers a key press. A binding belongs to a component and answers only
// while that component runs (active and enabled); it goes when the component
// does. The newest binding of a chord is asked first; a handler that returns
// false passes the press on to the older ones, so a screen can take a key
// only while it means something there. Key presses are dispatched after the
// pointer events and before OnUpdate, and not at all while a text input has
// the keyboard (typing owns the keys then).
class KeyBindings {
public:
    using Handler = std::function<bool()>;
    explicit KeyBindings(const Registry& registry) : registry_(registry) {}

    // A held key's repeats reach the handler only with repeats set (moving a
    // focus, say; never saving or capturing).
    void Bind(Component* owner, KeyChord chord, Handler fn, bool repeats = false);
    void UnbindAll(Id owner);
    // Sends each press to its bindings, newest first, until one takes it.
    void Dispatch(const std::vector<KeyPress>& presses);
    size_t BindingCount() const { return bindings_.size(); }

private:
    struct Binding {
        Id owner;
        KeyChord chord;
        Handler fn;
        bool repeats = false;
        bool gone = false;
    };
    const Registry& registry_;
    std::vector<Binding> bindings_;
};

}  // namespace engine
