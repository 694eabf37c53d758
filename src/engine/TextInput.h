#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class TextLabel;

// An editable text. Typing happens while it is focused (a click focuses it);
// the edit ends with Enter (or focus elsewhere) or is cancelled with Escape.
class TextInput : public Component {
public:
    bool interactable = true;
    bool multiLine = false;
    int characterLimit = 0;  // 0: no limit, in characters
    bool wasCanceled = false;
    Ref<TextLabel> textComponent;  // shows the text
    Ref<TextLabel> placeholder;    // shown while the text is empty

    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    const std::string& Text() const { return text_; }
    // Sets the text and tells the change listeners when it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool Focused() const { return focused_; }
    void Focus();
    // Adds typed text at the end (the keyboard's text events); a pending
    // composition is replaced by what was typed.
    void Type(const std::string& text);
    // Text an input method is still composing: shown after the text, not yet
    // part of it. Empty when nothing is being composed.
    void SetComposition(const std::string& composing);
    const std::string& Composition() const { return composition_; }
    void Backspace();
    // Ends the edit; a cancelled edit keeps the text and sets wasCanceled.
    void EndEdit(bool cancelled = false);

    static TextInput* FocusedInput();

    unsigned PointerHooks() const override { return kClick | kPointerDown; }
    void OnClick(const PointerEvent&) override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void Refresh();
    std::string text_;
    std::string composition_;
    bool focused_ = false;
};

}  // namespace engine
