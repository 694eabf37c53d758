/*
 * Moves its object straight towards the player and switches it off once within fMinDis. The index
 * picks the phase of the frame for the step: 1 in the update, 0 in the late update, and with other
 * values it stays still.
 */
#include "effects/ShadowMotion.h"

#include "engine/World.h"

void ShadowMotion::OnUpdate() {
    if (index == 1) Step();
}

void ShadowMotion::OnLateUpdate() {
    if (index == 0) Step();
}

void ShadowMotion::Step() {
    engine::Object* player = t_player.Get();
    if (!player) return;
    engine::Object* self = GetObject();
    engine::Vec3 here = self->WorldPosition();
    engine::Vec3 toPlayer = player->WorldPosition() - here;
    fCurrentDis = toPlayer.Length();
    if (fCurrentDis <= fMinDis) {
        self->SetActive(false);
        return;
    }
    // Scaled to length 1 so that fMoveSpeed is in units per second; a distance near zero gives no
    // direction, which avoids dividing by it.
    a_direction = fCurrentDis > 1e-5f ? toPlayer * (1.0f / fCurrentDis) : engine::Vec3{};
    self->SetWorldPosition(here + a_direction * (fMoveSpeed * engine::Time::deltaTime()));
    // Only the turn about y follows the child; x is kept and z is levelled to 0.
    if (engine::Object* child = t_PlayerChild.Get())
        self->localEulerAngles = {self->localEulerAngles.x, child->localEulerAngles.y, 0};
}
