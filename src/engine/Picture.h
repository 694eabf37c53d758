#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {

// Draws a sprite over the object's rectangle, tinted by a colour (which also
// carries its alpha). With hitTarget on it catches the pointer.
class Picture : public Component {
public:
    SpriteRef sprite;
    Color color = Color::White();
    bool hitTarget = true;

    // Sets the object's size to the sprite's own size.
    void SetNativeSize();
};

}  // namespace engine
