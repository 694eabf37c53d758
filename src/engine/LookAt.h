#pragma once

#include "engine/Math.h"

namespace engine {

class Object;

// Orientation in three dimensions, for the few objects that turn towards
// something. The engine draws flat pictures seen by cameras that look along
// -z with +y up, so an object's forward is its rotation applied to (0, 0, -1)
// and its up its rotation applied to (0, 1, 0): an unturned object faces the
// same way as an unturned camera. Angles are degrees, applied about z first,
// then x, then y, as in localEulerAngles.

// Forward and up of an object in world space, through its parents' rotations.
Vec3 Forward(const Object* object);
Vec3 Up(const Object* object);

// The angles that turn forward onto `forward` with up as close to `up` as it
// can be. A zero forward gives no turn; an up along the forward is replaced by
// +y (or +z when the forward itself runs along y).
Vec3 LookRotationAngles(Vec3 forward, Vec3 up);

// Turns the object so that its forward points from its world position to
// `target`, with its up towards `worldUp`; sets localEulerAngles, taking the
// parents' rotations into account. Nothing happens when the target is where
// the object is.
void LookAt(Object* object, Vec3 target, Vec3 worldUp = {0, 1, 0});

}  // namespace engine
