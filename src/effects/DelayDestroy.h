#pragma once

#include "engine/Component.h"

// Destroys its object fTime plus 3 to 16 whole seconds after it comes on, so
// that a crowd of them does not vanish all at once. Switching the object off
// does not cancel it.
class DelayDestroy : public engine::Component {
public:
    float fTime = 0;

    void OnEnabled() override;
};
