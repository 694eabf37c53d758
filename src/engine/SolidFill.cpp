/*
 * Blends one colour over a rectangle of packed 32-bit pixels, alpha in the top byte. The rectangle
 * is first cut to the clip and the target, then each pixel adds a table lookup to the colour's
 * precomputed share.
 */
#include "engine/SolidFill.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// Every product of a channel and a weight, divided by 255 (truncated).
struct Products {
    uint8_t of[256];
    explicit Products(unsigned weight) {
        for (unsigned v = 0; v < 256; ++v) of[v] = static_cast<uint8_t>(v * weight / 255);
    }
};

}  // namespace

void BlendFill(const SolidFillTarget& target, float x, float y, float w, float h, int clipX0, int clipY0,
               int clipX1, int clipY1, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!target.pixels || a == 0) return;
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    // A width or height below one still covers one pixel: 0.4 becomes 1.
    const int iw = std::max(static_cast<int>(w), 1), ih = std::max(static_cast<int>(h), 1);
    const int x0 = std::max({ix, clipX0, 0}), y0 = std::max({iy, clipY0, 0});
    const int x1 = std::min({ix + iw, clipX1, target.width}), y1 = std::min({iy + ih, clipY1, target.height});
    if (x1 <= x0 || y1 <= y0) return;
    // What stays of each channel under the colour, and the colour's own share.
    const Products under(255u - a);
    const unsigned pr = r * unsigned{a} / 255, pg = g * unsigned{a} / 255, pb = b * unsigned{a} / 255;
    for (int row = y0; row < y1; ++row) {
        uint32_t* p = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch;
        for (int col = x0; col < x1; ++col) {
            const uint32_t v = p[col];
            // Both terms round down, to at most 255 - a and a, so the sum fits a byte and cannot
            // carry into the next channel: white over white at a = 128 gives 127 + 128 = 255.
            const unsigned nr = under.of[(v >> 16) & 0xff] + pr;
            const unsigned ng = under.of[(v >> 8) & 0xff] + pg;
            const unsigned nb = under.of[v & 0xff] + pb;
            const unsigned na = under.of[v >> 24] + a;
            p[col] = (na << 24) | (nr << 16) | (ng << 8) | nb;
        }
    }
}

}  // namespace engine
