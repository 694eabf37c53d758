#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {

// Draws a sprite over the object's rectangle, tinted by a colour (which also
// carries its alpha). With hitTarget on it catches the pointer.
class Picture : public Component {
public:
    // When the pixels of a picture not drawn before are decoded.
    enum class Load : uint8_t {
        // In the frame that first draws it: what the player just changed (the
        // character being dressed, a sticker put on the board) shows at once.
        Now,
        // Off the main thread: nothing is drawn until the pixels have come,
        // a frame or a few later (the pictures of a list's buttons).
        Later,
    };

    SpriteRef sprite;
    Color color = Color::White();
    bool hitTarget = true;
    Load load = Load::Now;
    // Drawn from a copy made once at the size it takes on screen (an item
    // button's cell), not by scaling the full picture down every frame.
    bool thumbnail = false;
    // Pictures this one may be switched to at any moment, such as the frames
    // of an animation it steps through. Under a ComposedGroup, each look
    // composed with this picture is also composed with each of these, so the
    // switch finds its look ready.
    std::vector<SpriteRef> alternatives;

    // Sets the object's size to the sprite's own size.
    void SetNativeSize();
};

}  // namespace engine
