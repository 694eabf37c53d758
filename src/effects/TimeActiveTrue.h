#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

// Switches a target on a while after its own object comes on; with HideOff
// the target goes off again together with this object.
class TimeActiveTrue : public engine::Component {
public:
    float fTime = 0;
    engine::Ref<engine::Object> g_Target;
    bool HideOff = false;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Routine ShowLater();
};
