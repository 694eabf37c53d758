#include "engine/TextInput.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/TextLabel.h"
#include "engine/World.h"

namespace engine {
namespace {
Ref<TextInput> g_focused;

size_t CountCharacters(const std::string& s) {
    size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// Drops whole UTF-8 characters from the end until at most `limit` remain.
void Truncate(std::string& s, size_t limit) {
    while (CountCharacters(s) > limit) {
        size_t i = s.size();
        while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) --i;
        s.resize(i > 0 ? i - 1 : 0);
    }
}
}  // namespace

TextInput* TextInput::FocusedInput() {
    return g_focused.Get();
}

void TextInput::SetText(const std::string& text) {
    std::string next = text;
    if (!multiLine) std::erase(next, '\n');
    if (characterLimit > 0) Truncate(next, static_cast<size_t>(characterLimit));
    if (next == text_) return;
    text_ = next;
    Refresh();
    Ref<TextInput> self(this);
    auto listeners = onValueChanged;
    for (auto& fn : listeners) {
        if (!self) return;
        fn(text_);
    }
}

void TextInput::SetTextWithoutNotify(const std::string& text) {
    text_ = text;
    Refresh();
}

void TextInput::Focus() {
    if (!interactable || !IsActiveAndEnabled()) return;
    if (TextInput* other = g_focused.Get(); other && other != this) other->EndEdit(false);
    focused_ = true;
    wasCanceled = false;
    g_focused = this;
    Refresh();
}

void TextInput::Type(const std::string& text) {
    if (!focused_) Focus();
    if (!focused_) return;
    composition_.clear();
    // A pasted line break or tab would end up in a one-line field.
    std::string typed = text;
    if (!multiLine)
        std::replace_if(
            typed.begin(), typed.end(), [](char c) { return c == '\r' || c == '\t'; }, ' ');
    SetText(text_ + typed);
    Refresh();
}

void TextInput::SetComposition(const std::string& composing) {
    if (!focused_) return;
    if (composing == composition_) return;
    composition_ = composing;
    Refresh();
}

void TextInput::Backspace() {
    if (!focused_ || text_.empty()) return;
    std::string next = text_;
    size_t i = next.size();
    while (i > 0 && (static_cast<unsigned char>(next[i - 1]) & 0xC0) == 0x80) --i;
    next.resize(i > 0 ? i - 1 : 0);
    SetText(next);
}

void TextInput::EndEdit(bool cancelled) {
    if (!focused_) return;
    focused_ = false;
    wasCanceled = cancelled;
    // What the input method had not finished is dropped, as the phone keyboard does.
    composition_.clear();
    Refresh();
    if (g_focused.Get() == this) g_focused.Reset();
    Ref<TextInput> self(this);
    auto listeners = onEndEdit;
    for (auto& fn : listeners) {
        if (!self) return;
        fn(text_);
    }
}

void TextInput::OnClick(const PointerEvent&) {
    Focus();
}

void TextInput::OnDisabled() {
    if (focused_) EndEdit(false);
}

void TextInput::OnUpdate() {
    // A click anywhere else ends the edit, as a touch outside a phone's keyboard does.
    if (focused_ && World::Current().input.pointerWentDown) {
        Object* hit = World::Current().HitTest(World::Current().input.pointer);
        if (!hit || (hit != GetObject() && !hit->IsChildOf(GetObject()))) EndEdit(false);
    }
}

void TextInput::Refresh() {
    if (TextLabel* label = textComponent.Get()) {
        label->text = text_ + composition_;
        // While typing, a text too long for the field shows its end.
        label->keepEnd = focused_;
    }
    if (Object* ph = placeholder ? placeholder->GetObject() : nullptr)
        ph->SetActive(text_.empty() && composition_.empty());
}

}  // namespace engine
