/*
 * Books the object's destruction on enabling; with fTime 2 it comes 5 to 18 seconds later, as
 * Range leaves out its upper bound.
 */
#include "effects/DelayDestroy.h"

#include "engine/DestroyAfter.h"
#include "engine/World.h"

void DelayDestroy::OnEnabled() {
    int extra = engine::Random::Range(3, 17);
    engine::DestroyAfter(GetObject(), fTime + static_cast<double>(extra));
}
