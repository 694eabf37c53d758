#include "engine/Dropdown.h"

#include <algorithm>

#include "engine/TextLabel.h"

namespace engine {

void Dropdown::SetValue(int value) {
    int next = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (next == value_) return;
    value_ = next;
    RefreshShownValue();
    Ref<Dropdown> self(this);
    auto listeners = onValueChanged;
    for (auto& fn : listeners) {
        if (!self) return;
        fn(value_);
    }
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (TextLabel* label = captionText.Get())
        label->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_] : "";
}

void Dropdown::OnClick(const PointerEvent&) {
    if (!interactable || options.empty()) return;
    SetValue((value_ + 1) % static_cast<int>(options.size()));
}

}  // namespace engine
