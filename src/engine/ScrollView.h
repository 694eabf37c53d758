#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Object;

// A viewport onto content larger than itself. The object carrying it is the
// viewport: give it a size, a RectMask and a hit-testable picture (a picture
// without a sprite draws nothing and still catches the pointer between the
// content's buttons). The content is a child whose size is the whole scrolled
// area; it is moved by dragging anywhere inside the viewport and by the wheel,
// and kept so that the viewport never shows past its edges. Buttons inside
// keep their clicks, since a press that turns into a drag clicks nothing.
class ScrollView : public Component {
public:
    Ref<Object> content;
    bool horizontal = false;
    bool vertical = true;
    // Layout units moved by one wheel notch.
    float wheelStep = 80;

    // How far the content is scrolled from its start (top left), in the
    // viewport's units; x grows to the right, y downwards.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // The largest offset the content's size allows.
    Vec2 MaxOffset() const;
    // Puts the content back at its start after its size changed.
    void ResetOffset() { SetOffset({0, 0}); }

    void OnCreated() override { SetOffset(offset_); }

    unsigned PointerHooks() const override { return kDragBegin | kDrag | kDragEnd | kScroll; }
    void OnDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent& e, float amount) override;

private:
    // A screen point in the viewport's own units.
    Vec2 ToLocal(Vec2 screen) const;
    Vec2 offset_{0, 0};
};

}  // namespace engine
