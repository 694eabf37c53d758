#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/SpriteBounds.h"
#include "engine/World.h"
#include "scenes/EditorLayout.h"

namespace {

// A picture of the body's canvas size holding a small item in one corner,
// with a faint speck of anti-aliasing elsewhere.
engine::SpriteRef CornerItem(int w, int h, int x0, int y0, int iw, int ih) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 0);
    for (int y = y0; y < y0 + ih; ++y)
        for (int x = x0; x < x0 + iw; ++x) rgba[static_cast<size_t>((y * w + x) * 4 + 3)] = 255;
    rgba[static_cast<size_t>((1 * w + 1) * 4 + 3)] = 3;
    return engine::Sprite::FromPixels("item", w, h, std::move(rgba));
}

}  // namespace

TEST(ItemThumbnail, TheVisiblePartIsFoundAndFadedDustIgnored) {
    engine::PixelRect seen = engine::VisibleBounds(*CornerItem(100, 50, 80, 10, 10, 5));
    EXPECT_EQ(seen.x, 80);
    EXPECT_EQ(seen.y, 10);
    EXPECT_EQ(seen.w, 10);
    EXPECT_EQ(seen.h, 5);
    EXPECT_TRUE(engine::VisibleBounds(*CornerItem(20, 20, 0, 0, 0, 0)).Empty());
}

TEST(ItemThumbnail, AnItemInACornerIsCentredAndFillsItsCell) {
    engine::World world;
    struct Case {
        int w, h, x0, y0, iw, ih;
    };
    // A small earring far off centre, a wide item, a picture that is all item.
    for (Case c :
         {Case{100, 50, 80, 10, 10, 5}, Case{300, 300, 20, 200, 200, 40}, Case{40, 60, 0, 0, 40, 60}}) {
        engine::SpriteRef sprite = CornerItem(c.w, c.h, c.x0, c.y0, c.iw, c.ih);
        engine::Object* image = engine::Object::Create("g_ItemImage");
        EditorLayout::FitThumbnail(*image, *sprite);
        float zoom = image->size.x / static_cast<float>(c.w);
        EXPECT_FLOAT_EQ(image->size.y / static_cast<float>(c.h), zoom);
        // The item's own size on the button: the larger side fills the cell
        // (88 units) unless that would enlarge it more than eight times.
        float longest = std::max(c.iw, c.ih) * zoom;
        EXPECT_LE(longest, 88.01f);
        EXPECT_TRUE(longest > 87.9f || zoom == 8.0f) << longest;
        // The item's centre lands on the button's centre (y up on the button).
        float itemX = (static_cast<float>(c.x0) + c.iw / 2.0f - c.w / 2.0f) * zoom + image->localPosition.x;
        float itemY = -(static_cast<float>(c.y0) + c.ih / 2.0f - c.h / 2.0f) * zoom + image->localPosition.y;
        EXPECT_NEAR(itemX, 0, 0.01f);
        EXPECT_NEAR(itemY, 0, 0.01f);
    }
}
