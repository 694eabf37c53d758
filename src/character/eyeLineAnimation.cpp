#include "character/eyeLineAnimation.h"

#include <string>

#include "character/SpriteManager.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {
// Pause between the two blinks of a double blink.
constexpr double kSecondBlinkPause = 0.05;
}  // namespace

void eyeLineAnimation::OnEnabled() {
    if (!_spriteManager) _spriteManager = SpriteManager::_incetance;
    if (_image_Sprite) SetFrame(iFrameNum[0]);
}

void eyeLineAnimation::OnDisabled() {
    OfferFrames(nullptr);
}

void eyeLineAnimation::SetEyeLine(int index) {
    iEyeLineIndex = index;
    if (!Enabled()) return;
    // No eye line (or none known) is no fault here: there is just nothing to offer.
    const SpriteManager* model = _spriteManager.Get();
    const bool known = model && index >= 0 && index < static_cast<int>(model->c_HaveEyeLine.size());
    OfferFrames(known ? &model->c_HaveEyeLine[static_cast<size_t>(index)].sprite_HaveEyeLine : nullptr);
}

void eyeLineAnimation::ShowAnim() {
    // The painter switches the component off for the closed-eye eye lines: those must not blink.
    if (!IsActiveAndEnabled() || !_image_Sprite) return;
    const std::vector<engine::SpriteRef>* frames = EyeLineFrames();
    if (!frames || frames->size() < 3) return;
    StartRoutine(PlayAnimation());
}

engine::Routine eyeLineAnimation::PlayAnimation() {
    co_await engine::Wait(fStartDelay);
    const int once = engine::Random::Range(0, 2);
    for (int k = 0; k < 5; ++k) {
        SetFrame(iFrameNum[k]);
        co_await engine::Wait(fFrameTime[k]);
    }
    if (once == 1) co_return;
    co_await engine::Wait(kSecondBlinkPause);
    for (int k = 0; k < 5; ++k) {
        SetFrame(iFrameNum[k]);
        co_await engine::Wait(fFrameTime[k]);
    }
}

void eyeLineAnimation::GifAnimation() {
    if (_image_Sprite) SetFrame(iFrameNum[0]);
    StartRoutine(PlayAnimation_GIF());
}

engine::Routine eyeLineAnimation::PlayAnimation_GIF() {
    for (int k = 0; k < 5; ++k) {
        SetFrame(iFrameNum[k]);
        co_await engine::Wait(fFrameTime[k]);
    }
}

const std::vector<engine::SpriteRef>* eyeLineAnimation::EyeLineFrames() const {
    if (!_spriteManager) {
        engine::Log::Warning("eyeLineAnimation on " + ObjectName() +
                             ": no SpriteManager to take the eye-line frames from");
        return nullptr;
    }
    const auto& eyeLines = _spriteManager->c_HaveEyeLine;
    if (iEyeLineIndex < 0 || iEyeLineIndex >= static_cast<int>(eyeLines.size())) {
        engine::Log::Warning("eyeLineAnimation on " + ObjectName() + ": eye line " +
                             std::to_string(iEyeLineIndex) + " is not in the catalogue");
        return nullptr;
    }
    return &eyeLines[iEyeLineIndex].sprite_HaveEyeLine;
}

void eyeLineAnimation::SetFrame(int frame) {
    engine::Picture* layer = _image_Sprite.Get();
    if (!layer) return;
    const std::vector<engine::SpriteRef>* frames = EyeLineFrames();
    if (!frames) return;
    if (frame < 0 || frame >= static_cast<int>(frames->size())) {
        engine::Log::Warning("eyeLineAnimation on " + ObjectName() + ": eye line " +
                             std::to_string(iEyeLineIndex) + " has no frame " + std::to_string(frame));
        return;
    }
    OfferFrames(frames);
    layer->sprite = (*frames)[frame];
}

void eyeLineAnimation::OfferFrames(const std::vector<engine::SpriteRef>* frames) {
    engine::Picture* layer = _image_Sprite.Get();
    if (!layer) return;
    // Only the frames a blink shows; an eye line too short to blink offers none.
    static const std::vector<engine::SpriteRef> kNone;
    const std::vector<engine::SpriteRef>& offered = frames && frames->size() >= 3 ? *frames : kNone;
    // Assigned only when they change: the blink sets a frame many times a second.
    if (layer->alternatives != offered) layer->alternatives = offered;
}
