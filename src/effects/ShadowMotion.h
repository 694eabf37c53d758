#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

// Trails after the player until it is within fMinDis, then switches off.
// index 0 steps after the frame's updates (it sees where the player went this
// frame), index 1 during them, any other index never.
class ShadowMotion : public engine::Component {
public:
    int index = 0;
    engine::Ref<engine::Object> t_player;
    engine::Ref<engine::Object> t_PlayerChild;
    float fMoveSpeed = 0;
    float fMinDis = 0.65f;
    float fCurrentDis = 0;
    engine::Vec3 a_direction{};

    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void Step();
};
