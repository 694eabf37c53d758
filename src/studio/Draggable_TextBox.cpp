#include "studio/Draggable_TextBox.h"

#include "studio/TextBoxScaler.h"

void Draggable_TextBox::OnPointerDown(const engine::PointerEvent&) {
    // Grabbing the box must not open the keyboard.
    if (engine::TextInput* input = _TexBox_TextInput.Get()) input->interactable = false;
}

void Draggable_TextBox::OnPointerUp(const engine::PointerEvent&) {
    engine::TextInput* input = _TexBox_TextInput.Get();
    if (!input) return;
    input->interactable = true;
    if (TextBoxScaler* scaler = _textBoxScaler.Get()) scaler->ShowTextBoxImage();
}

void Draggable_TextBox::OnClick(const engine::PointerEvent&) {
    // The body lies over the field, so the tap that made it editable also starts the typing.
    if (engine::TextInput* input = _TexBox_TextInput.Get(); input && input->interactable) input->Focus();
}

void Draggable_TextBox::OnDragEnd(const engine::PointerEvent& e) {
    StudioDrag::OnDragEnd(e);
    if (engine::TextInput* input = _TexBox_TextInput.Get()) input->interactable = false;
}
