#pragma once

#include <cstdint>
#include <vector>

#include "engine/Sprite.h"

// A soft-edged picture that changes in every texel, see-through to a varying
// degree (or opaque), so that any other sampling, scaling or blending of it
// shows in the pixels drawn.
inline engine::SpriteRef GradientPicture(const char* name, int w, int h, bool opaque = false) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(255 * x / (w - 1));
            p[1] = static_cast<uint8_t>(255 * y / (h - 1));
            p[2] = static_cast<uint8_t>(60 + 40 * ((x * 3 + y) % 5));
            p[3] = opaque ? 255 : static_cast<uint8_t>(90 + 165 * (x + y) / (w + h - 2));
        }
    return engine::Sprite::FromPixels(name, w, h, std::move(px));
}

// The same soft picture inside a clear canvas: clear margins of the given
// widths, each side its own, so that drawing the clear texels or cutting
// into the ones that show alters the pixels drawn.
inline engine::SpriteRef PaddedGradient(const char* name, int w, int h, int left, int top, int right,
                                        int bottom) {
    const engine::SpriteRef inner = GradientPicture(name, w, h);
    const int cw = left + w + right, ch = top + h + bottom;
    std::vector<uint8_t> px(static_cast<size_t>(cw) * ch * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x)
            px[(static_cast<size_t>(top + y) * cw + left) * 4 + x] =
                (*inner->rgba)[static_cast<size_t>(y) * w * 4 + x];
    return engine::Sprite::FromPixels(name, cw, ch, std::move(px));
}
