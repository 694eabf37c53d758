#pragma once

#include "engine/Math.h"
#include "engine/Singleton.h"
#include "engine/World.h"

// Makes one-off effects from templates. One lives for the whole run.
class EffectManager : public engine::Singleton<EffectManager> {
public:
    static EffectManager* Instance();

    engine::Object* MakeEffect(const engine::Template& Effect, engine::Vec3 MakePos);
    engine::Object* MakeEffect(const engine::Template& Effect, engine::Vec3 MakePos, engine::Vec3 MakeScale,
                               engine::Object* Parent, bool isLocal);
};
