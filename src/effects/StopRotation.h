#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// Pins its object's local rotation and position, whatever else moves it.
class StopRotation : public engine::Component {
public:
    engine::Vec3 fPixRot{};
    engine::Vec3 fPixPos{};

    void OnUpdate() override;
};
