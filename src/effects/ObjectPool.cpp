/*
 * Reuses a fixed set of objects in a ring: Current picks the entry whose turn it is, Place and
 * Restart position it and set it off again, and Advance passes the turn on. The makes differ
 * mainly in whether they place the object before or after the restart.
 */
#include "effects/ObjectPool.h"

namespace {

void Place(engine::Object* o, engine::Vec3 pos, bool isLocal) {
    if (!o) return;
    if (isLocal)
        o->localPosition = pos;
    else
        o->SetWorldPosition(pos);
}

}  // namespace

engine::Object* ObjectPool::Current() const {
    // Also covers an empty pool, where the count stays at 0 and there is no entry to return.
    if (iObjectCount < 0 || iObjectCount >= static_cast<int>(g_Object.size())) return nullptr;
    return g_Object[static_cast<size_t>(iObjectCount)].Get();
}

void ObjectPool::Restart(engine::Object* o) const {
    if (!o) return;
    o->SetActive(false);
    o->SetActive(true);
}

void ObjectPool::Advance() {
    ++iObjectCount;
    // With 3 objects the turn runs 0, 1, 2, 0.
    if (iObjectCount >= static_cast<int>(g_Object.size())) iObjectCount = 0;
}

// A missing entry (never wired, or destroyed by someone else) is passed over
// and its turn still counts, so the others keep their order.

void ObjectPool::ObjectMake(engine::Vec3 makePos, bool isLocal) {
    engine::Object* o = Current();
    // Placed before the restart, so behaviours that start with the activation find the object
    // already at its new position.
    Place(o, makePos, isLocal);
    Restart(o);
    Advance();
}

void ObjectPool::ObjectMake(engine::Vec3 makePos, bool isLocal, engine::Vec3 makeRot) {
    engine::Object* o = Current();
    // Restarted first here, so the position and turn given by the caller override what the
    // activation may set at once.
    Restart(o);
    Place(o, makePos, isLocal);
    if (o) o->localEulerAngles = makeRot;
    Advance();
}

void ObjectPool::ObjectMake_ItemValue(engine::Vec3 makePos, bool isLocal, int /*itemValue*/) {
    engine::Object* o = Current();
    Restart(o);
    Place(o, makePos, isLocal);
    Advance();
}

void ObjectPool::ObjectMake_ITEM(engine::Vec3 makePos, bool isLocal) {
    engine::Object* o = Current();
    // An earlier use may have left the child hidden; restarting the parent alone would not bring
    // it back.
    if (o)
        if (engine::Object* sprite = o->Find("Sprite")) sprite->SetActive(true);
    Restart(o);
    Place(o, makePos, isLocal);
    Advance();
}

void ObjectPool::ObjectMake_ENABLE(float localY) {
    engine::Object* o = Current();
    // Only the height changes; x and z stay as they were.
    if (o) o->localPosition.y = localY;
    Restart(o);
    Advance();
}
