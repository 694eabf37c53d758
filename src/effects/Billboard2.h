#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

// Turns towards a target, but only about y and z: it never tips forward or back.
class Billboard2 : public engine::Component {
public:
    engine::Ref<engine::Object> Target;

    void OnUpdate() override;
};
