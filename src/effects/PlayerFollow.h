#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

// Keeps to the player's place and to the turn of the player's child.
class PlayerFollow : public engine::Component {
public:
    engine::Ref<engine::Object> _player;
    engine::Ref<engine::Object> _player_child;

    void OnUpdate() override;
};
