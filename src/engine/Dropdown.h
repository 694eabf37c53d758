#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class TextLabel;

// A choice among entries. With a list, a click opens it: an object whose
// children named "Item_<i>" stand for the entries, each with an optional
// child "Selected" shown on the entry now chosen; a pick chooses it and
// closes the list, and so does hiding the dropdown. Without a list a click
// steps to the next entry. Scripts and the game choose one directly.
class Dropdown : public Component {
public:
    std::vector<std::string> options;
    bool interactable = true;
    Ref<TextLabel> captionText;
    Ref<Object> list;
    std::vector<std::function<void(int)>> onValueChanged;

    int Value() const { return value_; }
    // Chooses an entry (clamped to the entries) and tells the listeners when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    // Opens or closes the list; the entries beyond the options stay hidden.
    void Show();
    void Hide();
    bool IsExpanded() const;
    // An entry of the open list was pressed.
    void Pick(int value);

    unsigned PointerHooks() const override { return kClick; }
    void OnClick(const PointerEvent&) override;
    void OnDisabled() override { Hide(); }

private:
    int value_ = 0;
};

}  // namespace engine
