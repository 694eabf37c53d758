#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class TextLabel;

// A choice among entries. A click steps to the next entry; scripts and the
// game choose one directly.
class Dropdown : public Component {
public:
    std::vector<std::string> options;
    bool interactable = true;
    Ref<TextLabel> captionText;
    std::vector<std::function<void(int)>> onValueChanged;

    int Value() const { return value_; }
    // Chooses an entry (clamped to the entries) and tells the listeners when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    void RefreshShownValue();

    unsigned PointerHooks() const override { return kClick; }
    void OnClick(const PointerEvent&) override;

private:
    int value_ = 0;
};

}  // namespace engine
