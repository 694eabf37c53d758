#pragma once

#include "engine/Sprite.h"

namespace engine {

// The part of a picture that shows: the smallest pixel rectangle holding every
// pixel that is not (nearly) transparent. x and y count from the top left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
};

// A picture that cannot be read counts as wholly visible (with a log line);
// a wholly transparent one gives an empty rectangle. Results are kept per
// file, so asking again for a picture is cheap; safe from any thread.
PixelRect VisibleBounds(const Sprite& sprite);

}  // namespace engine
