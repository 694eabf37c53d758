#pragma once

#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

// Fits its rectangle to the part of the screen that notches and bars leave free.
class SafeArea : public engine::Component {
public:
    engine::Ref<engine::Object> _rectTransform;
    engine::Device::Rect _safeArea;
    engine::Vec2 _minAnchor;
    engine::Vec2 _maxAnchor;

    void OnCreated() override;
};
