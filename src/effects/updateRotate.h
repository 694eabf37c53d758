#pragma once

#include <string>

#include "engine/Component.h"

// Spins about one axis at fRotSpeed degrees a second. RotPos names the axis
// in lower case, "x", "y" or "z"; anything else spins about x.
class updateRotate : public engine::Component {
public:
    float fRotSpeed = 0;
    std::string RotPos;

    void OnUpdate() override;
};
