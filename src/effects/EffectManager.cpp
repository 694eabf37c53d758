/*
 * Copies effect templates and places the copies, handing back null when no copy was made.
 */
#include "effects/EffectManager.h"

EffectManager* EffectManager::Instance() {
    return Singleton<EffectManager>::Instance("EffectManager");
}

engine::Object* EffectManager::MakeEffect(const engine::Template& Effect, engine::Vec3 MakePos) {
    engine::Object* made = Effect.Instantiate();
    if (made) made->localPosition = MakePos;
    return made;
}

engine::Object* EffectManager::MakeEffect(const engine::Template& Effect, engine::Vec3 MakePos,
                                          engine::Vec3 MakeScale, engine::Object* Parent, bool isLocal) {
    engine::Object* made = Effect.Instantiate(Parent);
    if (!made) return nullptr;
    // The parent has to be settled before the position: a local position is relative to it, and a
    // later change of parent could shift the object.
    if (made->Parent() != Parent) made->SetParent(Parent);
    if (isLocal)
        made->localPosition = MakePos;
    else
        made->SetWorldPosition(MakePos);
    // The scale is relative to the parent even when the position was given in world units.
    made->localScale = MakeScale;
    return made;
}
