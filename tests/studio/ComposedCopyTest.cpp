#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "character/eyeLineAnimation.h"
#include "engine/CanvasGroup.h"
#include "engine/Renderer.h"
#include "studio/StudioFixture.h"
#include "support/Allocations.h"

namespace {

// Copies on the board drawn by a headless renderer: once they stand still
// each is drawn from one composed picture, which must look like its layers.
struct ComposedCopies : StudioWorld {
    std::unique_ptr<engine::Renderer> renderer;

    void SetUp() override {
        StudioWorld::SetUp();
        renderer = engine::Renderer::CreateOffscreen(720, 1280);
        ASSERT_TRUE(renderer);
        EnterBasic();
    }

    engine::Object* Place(int slot, engine::Vec3 at) {
        model->SetCharacterCopy_BasicStudio(slot);
        engine::Object* copy = SpriteManager::lst_CurrentCharacter_StudioBasic.back().Get()->GetObject();
        copy->localPosition = at;
        return copy;
    }
    // Frames stepped and drawn, the blinks held still.
    void Draw(int n) {
        for (int i = 0; i < n; ++i) {
            for (auto& c : SpriteManager::lst_CurrentCharacter_StudioBasic)
                if (auto* blink = c.Get() ? c.Get()->_eyeLineAniamtion.Get() : nullptr)
                    blink->SetEnabled(false);
            world.Step();
            renderer->FinishPictures();
            renderer->DrawFrame(world);
        }
    }

    struct Difference {
        int most = 0;
        size_t pixels = 0;
    };
    // The frame as drawn against a capture of it, which draws every layer.
    Difference AgainstLayers() {
        engine::CaptureImage shown = renderer->ReadOutput();
        engine::CaptureImage layers = renderer->CaptureFrame(world);
        EXPECT_EQ(shown.rgb.size(), layers.rgb.size());
        Difference d;
        for (size_t i = 0; i + 2 < shown.rgb.size() && i + 2 < layers.rgb.size(); i += 3) {
            int m = 0;
            for (int c = 0; c < 3; ++c) m = std::max(m, std::abs(shown.rgb[i + c] - layers.rgb[i + c]));
            d.most = std::max(d.most, m);
            d.pixels += m > 0 ? 1 : 0;
        }
        return d;
    }
};

// Drawn layer by layer, SDL's software blending drops up to two steps at
// each half-clear pixel of a layer (it divides by 256, and rounds down
// twice); the composed picture is laid in exact arithmetic and blended once.
// So the two differ only where half-clear edges of several layers overlap,
// by a few steps, and nowhere else.
TEST_F(ComposedCopies, ACopyDrawnFromItsPictureLooksLikeItsLayers) {
    using Setup = std::function<void(engine::Object*)>;
    const struct {
        const char* name;
        Setup setup;
        bool edgesOnly;  // every layer fully shown but at its edges
    } cases[] = {
        {"standing", [](engine::Object*) {}, true},
        {"at a fraction of a pixel", [](engine::Object* o) { o->localPosition.x += 0.37f; }, true},
        {"mirrored", [](engine::Object* o) { o->localScale.x = -1; }, true},
        {"grown",
         [](engine::Object* o) {
             o->localScale = {1.3f, 1.3f, 1};
             o->localPosition.y -= 200;  // the top of its hair still on the screen
         },
         true},
        {"upside down", [](engine::Object* o) { o->localScale.y = -1; }, true},
        {"faded", [](engine::Object* o) { o->GetComponent<engine::CanvasGroup>()->alpha = 0.55f; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* a = Place(1, {-150, -100, 0});
        engine::Object* b = Place(2, {120, 60, 0});
        c.setup(a);
        c.setup(b);
        Draw(4);
        // The two copies and the two entries of the studio's character list.
        EXPECT_EQ(renderer->ComposedDrawnLastFrame(), 4u);
        const Difference d = AgainstLayers();
        EXPECT_LE(d.most, 6);
        if (c.edgesOnly) {
            EXPECT_LT(d.pixels, 720u * 1280u / 25);
        }
        engine::Destroy(a);
        engine::Destroy(b);
        SpriteManager::lst_CurrentCharacter_StudioBasic.clear();
        Draw(1);
    }
}

// The board's blink: every copy's eyes step through their frames, and each
// look they pass through was composed with the copy's own, so the blink draws
// composed pictures only, and each frame drawn in part is the frame in full.
TEST_F(ComposedCopies, ABlinkOnTheBoardDrawsComposedPicturesOnly) {
    Place(1, {-150, -100, 0});
    Place(2, {120, 60, 0});
    Place(1, {0, 300, 0});
    Draw(6);
    const size_t composed = renderer->ComposedDrawnLastFrame();
    ASSERT_EQ(composed, 5u);  // the three copies and the two entries of the list
    ASSERT_EQ(renderer->ComposedPending(), 0u);
    std::vector<engine::Object*> eyes;
    for (auto& c : SpriteManager::lst_CurrentCharacter_StudioBasic) {
        eyeLineAnimation* blink = c.Get()->_eyeLineAniamtion.Get();
        ASSERT_TRUE(blink);
        blink->SetEnabled(true);
        blink->GifAnimation();
        eyes.push_back(blink->_image_Sprite.Get()->GetObject());
    }
    int drawn = 0;
    for (int i = 0; i < 20; ++i) {
        world.Step();
        if (!renderer->DrawFrame(world)) continue;
        ++drawn;
        EXPECT_EQ(renderer->ComposedDrawnLastFrame(), composed) << "frame " << i;
        EXPECT_LT(renderer->DrawnShare(), 0.05) << "frame " << i;
        const engine::CaptureImage part = renderer->ReadOutput();
        renderer->RedrawInFull();
        EXPECT_TRUE(part.rgb == renderer->ReadOutput().rgb) << "frame " << i;
    }
    EXPECT_GE(drawn, 4);  // closing, closed, opening, open
}

// Pressing a copy to drag it changes no other copy: the others keep their
// pictures, and nothing is composed while the dragged one follows the finger.
TEST_F(ComposedCopies, ADragPressRecomposesNoCopy) {
    std::vector<engine::Object*> copies;
    for (int i = 0; i < 6; ++i)
        copies.push_back(Place(
            1 + i % 2, {-250.0f + 100 * static_cast<float>(i), -200.0f + 60 * static_cast<float>(i), 0}));
    Draw(6);
    const size_t composed = renderer->ComposedDrawnLastFrame();
    ASSERT_EQ(composed, 8u);
    const size_t made = renderer->ComposedPicturesMade();
    CharacterImage* dragged = SpriteManager::lst_CurrentCharacter_StudioBasic[2].Get();
    const engine::Vec2 from = world.WorldToScreen(
        dragged->sprite_BodySkin->GetObject()->LocalToWorld().Apply(engine::Vec2{0, 0}), copies[2]);
    auto frame = [&](engine::Vec2 at, bool held) {
        for (auto& c : SpriteManager::lst_CurrentCharacter_StudioBasic)
            if (auto* blink = c.Get()->_eyeLineAniamtion.Get()) blink->SetEnabled(false);
        world.SetPointer(at, held);
        world.Step();
        renderer->DrawFrame(world);
    };
    frame(from, true);
    for (int i = 1; i <= 8; ++i)
        frame(from + engine::Vec2{7.3f * static_cast<float>(i), 3.1f * static_cast<float>(i)}, true);
    // The dragged copy drawn layer by layer, every other one from its picture.
    EXPECT_EQ(renderer->ComposedDrawnLastFrame(), composed - 1);
    EXPECT_EQ(renderer->ComposedPicturesMade(), made);
}

// Once a drag is under way, a frame of it (the pointer's hit test, the copy
// following it, the frame drawn around its old and new places) takes nothing
// from the heap, whether the copy moves by whole pixels (drawn from its
// picture) or by fractions of one (drawn layer by layer, a new look each frame).
TEST_F(ComposedCopies, TheMovesOfADragTakeNothingFromTheHeap) {
#ifdef VELUMI_NO_ALLOCATION_COUNT
    GTEST_SKIP() << "this build's sanitizer counts the heap itself";
#else
    for (int i = 0; i < 6; ++i)
        Place(1 + i % 2, {-250.0f + 100 * static_cast<float>(i), -200.0f + 60 * static_cast<float>(i), 0});
    Draw(6);
    // The last placed, in front of the others.
    CharacterImage* dragged = SpriteManager::lst_CurrentCharacter_StudioBasic.back().Get();
    const engine::Vec2 from =
        world.WorldToScreen(dragged->sprite_BodySkin->GetObject()->LocalToWorld().Apply(engine::Vec2{0, 0}),
                            dragged->GetObject());
    auto frame = [&](engine::Vec2 at) {
        world.SetPointer(at, true);
        world.Step();
        renderer->DrawFrame(world);
    };
    frame(from);
    // The drag begins (its undo step, the copy to the front), and the touch
    // mark of the press fades out.
    for (int i = 1; i <= 40; ++i) frame(from + engine::Vec2{i % 2 ? 12.0f : 24.0f, 0});
    const engine::Vec3 start = dragged->GetObject()->localPosition;
    for (engine::Vec2 step : {engine::Vec2{12, 6}, engine::Vec2{7.3f, 3.1f}}) {
        engine::Vec2 at = from + engine::Vec2{24, 0};
        const uint64_t before = bench::AllocationsOnThisThread();
        for (int i = 0; i < 20; ++i) frame(at = at + step);
        EXPECT_EQ(bench::AllocationsOnThisThread() - before, 0u) << "steps of " << step.x << ", " << step.y;
    }
    EXPECT_NE(dragged->GetObject()->localPosition, start) << "the copy followed the pointer";
    world.SetPointer(from, false);
    world.Step();
#endif
}

}  // namespace
