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
class ComposedGroup : public Component {
public:
    // Shows nothing until its look has been composed the first time (a
    // subtree that cannot be composed is drawn layer by layer at once): a
    // list of forty previews opens with its entries and each preview comes
    // whole a few frames later, instead of the opening frame drawing every
    // layer of every one. Once shown, a change is drawn layer by layer until
    // composed, as without it.
    // A look that will not stand still (a list scrolled at once) is shown
    // layer by layer after this many frames all the same.
    static constexpr int kWaitFrames = 10;
    bool wholeFirst = false;
    // The renderer's: whether the composed look has been drawn, and the
    // frames it has waited for it.
    bool shownWhole = false;
    int framesWaited = 0;
};

}  // namespace engine
