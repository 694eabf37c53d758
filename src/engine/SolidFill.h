#pragma once

#include <cstdint>

struct SDL_Surface;

namespace engine {

// Pixels of a picture in memory (ARGB8888).
struct SolidFillTarget {
    uint32_t* pixels = nullptr;
    int pitch = 0;  // in pixels
    int width = 0, height = 0;
};

// A rectangle of one colour blended over an ARGB8888 picture, with the
// arithmetic of SDL's software renderer (each channel multiplied by alpha and
// divided by 255, truncated), so the pixels are the ones SDL_RenderFillRect
// would give; only much faster on a whole screen (a popup's shade). The
// rectangle is given as SDL's software renderer takes it: x, y, w and h of a
// float rectangle truncated to whole pixels (w and h at least 1), then cut
// by the clip (x0, y0 inside, x1, y1 just past) and the picture.
void BlendFill(const SolidFillTarget& target, float x, float y, float w, float h, int clipX0, int clipY0,
               int clipX1, int clipY1, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace engine
