/*
 * Faces the target each frame, then clears the x angle, which has to come second because LookAt
 * sets the whole turn.
 */
#include "effects/Billboard2.h"

#include "engine/LookAt.h"

void Billboard2::OnUpdate() {
    engine::Object* target = Target.Get();
    if (!target) return;
    engine::LookAt(GetObject(), target->WorldPosition());
    GetObject()->localEulerAngles.x = 0;
}
