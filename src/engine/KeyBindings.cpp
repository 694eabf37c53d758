#include "engine/KeyBindings.h"

#include "engine/Component.h"
#include "engine/Scheduler.h"
#include "engine/TextInput.h"

namespace engine {

void KeyBindings::Bind(Component* owner, KeyChord chord, Handler fn, bool repeats) {
    if (!owner || !fn || chord.key == Key::None) return;
    bindings_.push_back({owner->GetId(), chord, std::move(fn), repeats, false});
}

void KeyBindings::UnbindAll(Id owner) {
    for (Binding& b : bindings_)
        if (b.owner == owner) b.gone = true;
}

void KeyBindings::Dispatch(const std::vector<KeyPress>& presses) {
    std::erase_if(bindings_, [this](const Binding& b) { return b.gone || !registry_.Lookup(b.owner); });
    if (presses.empty() || TextInput::FocusedInput()) return;
    for (const KeyPress& press : presses) {
        // A handler may bind or unbind: walk what was bound when the press came,
        // by index, and look each owner up again before asking it.
        const size_t n = bindings_.size();
        for (size_t i = n; i-- > 0;) {
            if (i >= bindings_.size()) continue;
            const Binding& b = bindings_[i];
            if (b.gone || !(b.chord == press.chord) || (press.repeat && !b.repeats)) continue;
            if (!ComponentRuns(registry_, b.owner)) continue;
            if (!static_cast<const Component*>(registry_.Lookup(b.owner))->Enabled()) continue;
            Handler fn = b.fn;
            if (fn()) break;
        }
        // A press may have focused a text input; what follows is typing.
        if (TextInput::FocusedInput()) break;
    }
}

}  // namespace engine
