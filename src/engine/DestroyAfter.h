#pragma once

namespace engine {

class Object;

// Destroys an object (with everything below it) on the first frame at which
// the given seconds have passed. Unlike a routine or a delayed call of one of
// its components, it goes on while the object is switched off; only the
// object's own destruction drops it.
void DestroyAfter(Object* object, double seconds);

}  // namespace engine
