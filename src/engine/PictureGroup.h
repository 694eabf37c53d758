#pragma once

#include "engine/Component.h"

namespace engine {

// The pictures below this object load off the main thread, each as a copy
// made for the size it is drawn at, and the subtree shows only once all of
// them have come: a slot's preview never shows a body without its hair.
// A picture of the screen (a capture) has them all at once.
class PictureGroup : public Component {};

}  // namespace engine
