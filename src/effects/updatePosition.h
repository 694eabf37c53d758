#pragma once

#include "engine/Component.h"

// Rises at a steady speed; with HideType 1 it switches off once it is 13 or
// more units up.
class updatePosition : public engine::Component {
public:
    float fPosSpeed = 0;
    int HideType = 0;

    void OnUpdate() override;
};
