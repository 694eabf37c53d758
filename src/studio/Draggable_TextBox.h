#pragma once

#include "engine/Picture.h"
#include "engine/TextInput.h"
#include "studio/StudioDrag.h"

class TextBoxScaler;

// The body of a speech text box: moves the whole box, and decides when the
// box takes typing. A tap opens it for typing; a drag leaves it closed.
class Draggable_TextBox : public StudioDrag {
public:
    // _transform (from StudioDrag) is the text box root.
    engine::Ref<engine::Picture> sprite_Image;
    engine::Ref<engine::TextInput> _TexBox_TextInput;
    engine::Ref<TextBoxScaler> _textBoxScaler;

    unsigned PointerHooks() const override {
        return StudioDrag::PointerHooks() | engine::kPointerDown | engine::kPointerUp | engine::kClick;
    }
    void OnPointerDown(const engine::PointerEvent&) override;
    void OnPointerUp(const engine::PointerEvent&) override;
    void OnClick(const engine::PointerEvent&) override;
    void OnDragEnd(const engine::PointerEvent&) override;

protected:
    void SetPointerHits(bool on) override {
        if (engine::Picture* p = sprite_Image.Get()) p->hitTarget = on;
    }
};
