/*
 * Enabling starts a timed routine that switches the target on; disabling switches it off at once,
 * if HideOff is set.
 */
#include "effects/TimeActiveTrue.h"

void TimeActiveTrue::OnEnabled() {
    StartRoutine(ShowLater());
}

void TimeActiveTrue::OnDisabled() {
    if (!HideOff) return;
    if (engine::Object* target = g_Target.Get()) target->SetActive(false);
}

engine::Routine TimeActiveTrue::ShowLater() {
    co_await engine::Wait(fTime);
    if (engine::Object* target = g_Target.Get()) target->SetActive(true);
}
