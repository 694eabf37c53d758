/*
 * Writes the stored pose over the object's local transform on every update.
 */
#include "effects/StopRotation.h"

#include "engine/Object.h"

void StopRotation::OnUpdate() {
    GetObject()->localEulerAngles = fPixRot;
    GetObject()->localPosition = fPixPos;
}
