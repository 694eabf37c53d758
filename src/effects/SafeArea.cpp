#include "effects/SafeArea.h"

void SafeArea::OnCreated() {
    _rectTransform = GetObject();
    _safeArea = engine::Device::SafeArea();
    float w = static_cast<float>(engine::Device::ScreenWidth());
    float h = static_cast<float>(engine::Device::ScreenHeight());
    // A screen with no size yet has no fractions to give; the layout's anchors stay.
    if (w <= 0 || h <= 0) return;
    // The safe area counts y from the bottom of the screen, as the anchors do.
    _minAnchor = {_safeArea.x / w, _safeArea.y / h};
    _maxAnchor = {(_safeArea.x + _safeArea.w) / w, (_safeArea.y + _safeArea.h) / h};
    _rectTransform->anchorMin = _minAnchor;
    _rectTransform->anchorMax = _maxAnchor;
}
