#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Picture.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

class SpriteManager;

// Makes one character blink: swaps the eye-line layer's picture through the
// frames of the eye line it shows. Frame 0 is the open eye; a blink goes
// 0, 1, 2, 1, 0, so an eye line needs at least three frames to blink.
class eyeLineAnimation : public engine::Component {
public:
    // Empty, or its model gone with an old scene: the current model is taken when switched on.
    engine::Ref<SpriteManager> _spriteManager;
    float fStartDelay = 0;
    std::array<int, 5> iFrameNum{0, 1, 2, 1, 0};
    std::array<float, 5> fFrameTime{0.06f, 0.06f, 0.1f, 0.043f, 0.043f};
    engine::Ref<engine::Picture> _image_Sprite;
    int iEyeLineIndex = 0;

    // Opens the eyes, so a character shown again (or restarted before a capture) never stays half-closed.
    void OnEnabled() override;
    // A character that no longer blinks offers no frames to step through.
    void OnDisabled() override;
    // Switches to another eye line and offers its frames for the blink.
    void SetEyeLine(int index);

    // One blink after the start delay, half of the time followed by a second one.
    void ShowAnim();
    engine::Routine PlayAnimation();

    // One blink at once: no start delay, never doubled.
    void GifAnimation();
    engine::Routine PlayAnimation_GIF();

private:
    // The frames of the current eye line; null (with a warning) when the catalogue has no such eye line.
    const std::vector<engine::SpriteRef>* EyeLineFrames() const;
    // Shows one frame of the current eye line; a frame the eye line lacks leaves the picture as it is.
    void SetFrame(int frame);
    // The eye layer is told the frames it will step through (its alternative
    // pictures), so a character drawn as one picture has its blink's looks
    // made before the blink.
    void OfferFrames(const std::vector<engine::SpriteRef>* frames);
};
