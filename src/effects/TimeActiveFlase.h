#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class ObjectPool;

// Switches its object off a while after it comes on, first making one of the
// pool's effects at the pool's origin when a pool is wired.
class TimeActiveFlase : public engine::Component {
public:
    float fTime = 0;
    engine::Ref<ObjectPool> _buildGoldGetEffect;

    void OnEnabled() override;

private:
    engine::Routine HideLater();
};
