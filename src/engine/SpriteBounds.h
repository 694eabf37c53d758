#pragma once

#include "engine/Sprite.h"

namespace engine {

// Pixels with an alpha below this are anti-aliasing dust, not part of the
// picture (the art tool finds the bounds it writes with the same rule).
constexpr int kVisibleAlpha = 8;

// The part of the sprite that shows (PixelRect). Bounds the content gives are
// taken as they are; otherwise the pixels are decoded and scanned, and the
// result is kept per file, so asking again for a picture is cheap. A picture
// that cannot be read counts as wholly visible (with a log line); a wholly
// transparent one gives an empty rectangle. Safe from any thread.
PixelRect VisibleBounds(const Sprite& sprite);

}  // namespace engine
