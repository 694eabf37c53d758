/*
 * Moves the object along local y by speed times frame time, then checks the height just reached.
 */
#include "effects/updatePosition.h"

#include "engine/Object.h"
#include "engine/World.h"

void updatePosition::OnUpdate() {
    engine::Object* o = GetObject();
    o->localPosition.y += fPosSpeed * engine::Time::deltaTime();
    if (HideType == 1 && o->localPosition.y >= 13) o->SetActive(false);
}
