/*
 * Turns a delay into a time on the current world's clock and passes it with the object's id to
 * World::DestroyAt; null is ignored.
 */
#include "engine/DestroyAfter.h"

#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

void DestroyAfter(Object* object, double seconds) {
    if (!object) return;
    World& w = World::Current();
    w.DestroyAt(object->GetId(), w.Time() + seconds);
}

}  // namespace engine
