/*
 * Hands the whole delay to the engine on start and keeps no countdown itself.
 */
#include "effects/TimeDestroy.h"

#include "engine/DestroyAfter.h"

void TimeDestroy::OnStart() {
    engine::DestroyAfter(GetObject(), fTime);
}
