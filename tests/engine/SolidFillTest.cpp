/*
 * Compares BlendFill with SDL's software renderer, byte for byte, on two copies of the same
 * generated picture. Both get the same rectangle, clip and colour, and rows that differ are
 * counted. A difference in rounding or in edge handling therefore fails the test.
 */
#include "engine/SolidFill.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

namespace {

using engine::BlendFill;
using engine::SolidFillTarget;

// A picture whose every pixel differs, alpha channel too.
SDL_Surface* Background(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* p = static_cast<uint32_t*>(s->pixels);
    // A fixed start value gives both surfaces the same contents; the multiplication wraps around,
    // which is defined for unsigned numbers.
    uint32_t v = 12345;
    for (int i = 0; i < w * h; ++i) {
        v = v * 1664525u + 1013904223u;
        // Rows are addressed through the pitch, since a surface row may be longer than its visible
        // pixels.
        p[(i / w) * (s->pitch / 4) + i % w] = v;
    }
    return s;
}

// The same fill, once by SDL's software renderer and once by BlendFill, gives
// the same bytes: positions that are not whole pixels, reaching past the
// picture, cut by a clip, and every strength of the colour.
TEST(BlendFill, GivesThePixelsOfSdlsSoftwareRenderer) {
    struct Case {
        const char* what;
        SDL_FRect rect;
        bool clipped;
        SDL_Rect clip;
        SDL_Color colour;
    };
    const Case cases[] = {
        {"whole picture, a shade", {0, 0, 64, 48}, false, {}, {26, 20, 31, 115}},
        {"fractions", {3.7f, 5.2f, 20.6f, 9.9f}, false, {}, {250, 128, 3, 200}},
        {"past every edge", {-2020.5f, -10.25f, 5120, 100}, false, {}, {0, 0, 0, 1}},
        {"thinner than a pixel", {10.2f, 10.9f, 0.4f, 0.3f}, false, {}, {255, 255, 255, 254}},
        {"cut by a clip", {-5, -5, 80, 80}, true, {7, 9, 30, 11}, {90, 200, 140, 128}},
        {"clip beside it", {0, 0, 10, 10}, true, {20, 20, 5, 5}, {90, 200, 140, 128}},
        {"past the bottom right", {50.5f, 40.5f, 30, 30}, false, {}, {1, 2, 3, 77}},
    };
    for (const Case& c : cases) {
        SDL_Surface* bySdl = Background(64, 48);
        SDL_Surface* byUs = Background(64, 48);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(bySdl);
        ASSERT_TRUE(sdl);
        if (c.clipped) SDL_RenderSetClipRect(sdl, &c.clip);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderFillRectF(sdl, &c.rect);
        // SDL may queue draw commands; without the flush the pixels could be read before the fill
        // has reached them.
        SDL_RenderFlush(sdl);

        const SolidFillTarget target{static_cast<uint32_t*>(byUs->pixels), byUs->pitch / 4, byUs->w, byUs->h};
        // BlendFill takes the far edges of the clip, not its size: {7, 9, 30, 11} is passed as 7,
        // 9, 37, 20. Without a clip the whole surface stands in.
        const SDL_Rect cut = c.clipped ? c.clip : SDL_Rect{0, 0, byUs->w, byUs->h};
        BlendFill(target, c.rect.x, c.rect.y, c.rect.w, c.rect.h, cut.x, cut.y, cut.x + cut.w, cut.y + cut.h,
                  c.colour.r, c.colour.g, c.colour.b, c.colour.a);

        int differing = 0;
        // Compares just the 64 visible pixels of 4 bytes in a row, so padding does not count.
        for (int y = 0; y < 48; ++y)
            differing += std::memcmp(static_cast<uint8_t*>(bySdl->pixels) + y * bySdl->pitch,
                                     static_cast<uint8_t*>(byUs->pixels) + y * byUs->pitch, 64 * 4) != 0;
        EXPECT_EQ(differing, 0) << c.what << ": rows that differ";
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byUs);
    }
}

}  // namespace
