/*
 * Enabling starts a routine that waits fTime, triggers the pool if there is one, then deactivates
 * the object.
 */
#include "effects/TimeActiveFlase.h"

#include "effects/ObjectPool.h"
#include "engine/Object.h"

void TimeActiveFlase::OnEnabled() {
    StartRoutine(HideLater());
}

engine::Routine TimeActiveFlase::HideLater() {
    co_await engine::Wait(fTime);
    if (ObjectPool* pool = _buildGoldGetEffect.Get()) pool->ObjectMake(engine::Vec3{0, 0, 0}, true);
    GetObject()->SetActive(false);
}
