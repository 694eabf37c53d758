#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

// Hands out objects made in advance, in turn. Each make switches the object
// off and on so that its own activation behaviours (a fade, an animation)
// start again; with n objects the (n + 1)-th make takes the first one back,
// even if it is still showing. Nothing is ever created or destroyed here.
class ObjectPool : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> g_Object;
    int iObjectCount = 0;

    void ObjectMake(engine::Vec3 makePos, bool isLocal);
    void ObjectMake(engine::Vec3 makePos, bool isLocal, engine::Vec3 makeRot);
    // The item value is accepted for the callers' sake and changes nothing.
    void ObjectMake_ItemValue(engine::Vec3 makePos, bool isLocal, int itemValue);
    void ObjectMake_ITEM(engine::Vec3 makePos, bool isLocal);
    void ObjectMake_ENABLE(float localY);

private:
    engine::Object* Current() const;
    void Restart(engine::Object* o) const;
    void Advance();
};
