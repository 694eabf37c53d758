#include "engine/Button.h"

#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

void Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // A listener may add or remove listeners, or destroy this button.
    auto listeners = listeners_;
    Ref<Button> self(this);
    for (auto& fn : listeners) {
        if (!self) return;
        if (fn) fn();
    }
}

}  // namespace engine
