/*
 * Takes the size from the sprite's pixels; without a sprite it stays unchanged.
 */
#include "engine/Picture.h"

#include "engine/Object.h"

namespace engine {

void Picture::SetNativeSize() {
    if (!sprite) return;
    GetObject()->size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

}  // namespace engine
