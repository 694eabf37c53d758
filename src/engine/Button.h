#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Calls its listeners when clicked, while interactable.
class Button : public Component {
public:
    bool interactable = true;

    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    // What a click does; scripts and tests call it too.
    void Press();

    unsigned PointerHooks() const override { return kClick | kPointerDown | kPointerUp; }
    void OnClick(const PointerEvent&) override { Press(); }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
