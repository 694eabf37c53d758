/*
 * Resets the picture to opaque white on each enabling and lets a routine lower its alpha frame by
 * frame until the object goes off.
 */
#include "effects/ImageAlpha.h"

#include "engine/Object.h"
#include "engine/World.h"

namespace {
constexpr float kFadePerSecond = 1.8f;
}

void ImageAlpha::OnEnabled() {
    engine::Picture* image = _image.Get();
    if (!image) return;
    // The last fade ended with alpha at 0 or below; without this reset the routine would switch
    // the object off on its first step.
    image->color = engine::Color::White();
    IE_alpha = StartRoutine(FadeOut());
}

engine::Routine ImageAlpha::FadeOut() {
    for (;;) {
        co_await engine::NextFrame();
        // Fetched anew after each wait, since the picture may have gone in the meantime.
        engine::Picture* image = _image.Get();
        if (!image) co_return;
        float alpha = image->color.a;
        if (alpha <= 0) {
            GetObject()->SetActive(false);
            co_return;
        }
        alpha -= kFadePerSecond * engine::Time::deltaTime();
        image->color = {1, 1, 1, alpha};
    }
}
