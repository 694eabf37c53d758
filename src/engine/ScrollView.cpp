#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

Vec2 ScrollView::MaxOffset() const {
    Object* c = content.Get();
    if (!c) return {0, 0};
    Vec2 view = GetObject()->size;
    return {std::max(0.0f, c->size.x - view.x), std::max(0.0f, c->size.y - view.y)};
}

void ScrollView::SetOffset(Vec2 offset) {
    // An offset that is not a number would stay one for good and leave
    // nothing in the list where it can be tapped.
    if (std::isnan(offset.x)) offset.x = offset_.x;
    if (std::isnan(offset.y)) offset.y = offset_.y;
    Vec2 max = MaxOffset();
    offset_ = {horizontal ? std::clamp(offset.x, 0.0f, max.x) : 0.0f,
               vertical ? std::clamp(offset.y, 0.0f, max.y) : 0.0f};
    Object* c = content.Get();
    if (!c) return;
    // The content's top left corner sits on the viewport's, moved by the offset.
    Vec2 view = GetObject()->size;
    c->localPosition.x = -view.x * 0.5f + c->size.x * 0.5f - offset_.x;
    c->localPosition.y = view.y * 0.5f - c->size.y * 0.5f + offset_.y;
}

Vec2 ScrollView::ToLocal(Vec2 screen) const {
    return GetObject()->LocalToWorld().Inverse().Apply(World::Current().ScreenToWorld(screen));
}

void ScrollView::OnDrag(const PointerEvent& e) {
    Vec2 moved = ToLocal(e.position) - ToLocal(e.position - e.delta);
    // Content follows the pointer: dragging up (y grows in local units) shows what lies below.
    SetOffset({offset_.x - moved.x, offset_.y + moved.y});
}

void ScrollView::OnScroll(const PointerEvent&, float amount) {
    // A notch away from the player (positive) goes back towards the start.
    if (vertical)
        SetOffset({offset_.x, offset_.y - amount * wheelStep});
    else
        SetOffset({offset_.x - amount * wheelStep, offset_.y});
}

}  // namespace engine
