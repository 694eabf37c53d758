/*
 * Clamps the chosen index to the options when it is set and shows that entry's text in the
 * caption. A click toggles the list or, without one, steps the index; picks and steps both go
 * through SetValue, which tells the listeners.
 */
#include "engine/Dropdown.h"

#include <algorithm>
#include <string>

#include "engine/Object.h"
#include "engine/TextLabel.h"

namespace engine {

void Dropdown::SetValue(int value) {
    int next = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (next == value_) return;
    value_ = next;
    RefreshShownValue();
    // A listener may destroy this dropdown or edit onValueChanged, so the loop runs over a copy
    // and checks self before each call.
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

void Dropdown::Show() {
    Object* l = list.Get();
    if (!l || options.empty()) return;
    for (int i = 0; i < 64; ++i) {
        Object* item = l->Find("Item_" + std::to_string(i));
        if (!item) break;
        item->SetActive(i < static_cast<int>(options.size()));
        if (Object* mark = item->Find("Selected")) mark->SetActive(i == value_);
    }
    l->SetActive(true);
}

void Dropdown::Hide() {
    if (Object* l = list.Get()) l->SetActive(false);
}

bool Dropdown::IsExpanded() const {
    const Object* l = list.Get();
    return l && l->ActiveSelf();
}

void Dropdown::Pick(int value) {
    if (!IsExpanded()) return;
    // The list closes first, so listeners already find it closed; picking the current entry closes
    // it and notifies no one.
    Hide();
    SetValue(value);
}

void Dropdown::OnClick(const PointerEvent&) {
    if (!interactable || options.empty()) return;
    if (list.Get()) {
        if (IsExpanded())
            Hide();
        else
            Show();
        return;
    }
    // With three options, index 2 steps to 0.
    SetValue((value_ + 1) % static_cast<int>(options.size()));
}

}  // namespace engine
