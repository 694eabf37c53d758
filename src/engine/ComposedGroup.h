#pragma once

#include "engine/Component.h"

namespace engine {

// The pictures below this object are drawn as one: once they have stood
// still for a couple of frames (same pictures, tints, mirroring, and place up
// to whole pixels), a worker lays them into one picture and the renderer draws
// that instead of every layer. Whenever they change (a drag by a fraction of
// a pixel, a new part) the layers are drawn one by one as before, until the
// new look has been composed. The looks with a layer showing one of its
// alternative pictures (Picture::alternatives, the frames of a blink) are
// composed with the look itself: such a switch draws composed pictures only,
// and redraws only where the switched layer lies. A subtree with rect masks
// of its own, texts, or pictures turned or reaching past the screen is always
// drawn layer by layer.
class ComposedGroup : public Component {};

}  // namespace engine
