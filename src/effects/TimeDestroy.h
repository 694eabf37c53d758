#pragma once

#include "engine/Component.h"

// Destroys its object fTime seconds after it first starts, whether or not it
// is switched off in between.
class TimeDestroy : public engine::Component {
public:
    float fTime = 0;

    void OnStart() override;
};
