#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Damage.h"
#include "engine/Device.h"
#include "engine/Picture.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "support/GradientPicture.h"
#include "support/PutPicture.h"

using namespace engine;

namespace {

struct Unmatched {
    std::vector<size_t> before, after;
};

Unmatched Match(const std::vector<uint64_t>& before, const std::vector<uint64_t>& after,
                size_t lookAhead = kDamageLookAhead) {
    Unmatched out;
    MatchDraws(
        std::span<const uint64_t>(before), std::span<const uint64_t>(after),
        [](size_t, size_t) { return true; },
        [&](bool old, size_t k) {
            (old ? out.before : out.after).push_back(k);
            return true;
        },
        lookAhead);
    return out;
}

// What is left of each list once the unmatched draws are taken out: the
// matched draws, which must be the same in the same order.
std::vector<uint64_t> Kept(const std::vector<uint64_t>& list, const std::vector<size_t>& out) {
    std::vector<uint64_t> kept;
    size_t next = 0;
    for (size_t k = 0; k < list.size(); ++k) {
        if (next < out.size() && out[next] == k) {
            ++next;
            continue;
        }
        kept.push_back(list[k]);
    }
    return kept;
}

}  // namespace

TEST(MatchDraws, LeavesOutOnlyWhatCameWentOrChanged) {
    struct Case {
        const char* name;
        std::vector<uint64_t> before, after;
        std::vector<size_t> gone, came;
    };
    const Case cases[] = {
        {"same", {1, 2, 3}, {1, 2, 3}, {}, {}},
        {"inserted", {1, 2, 3}, {1, 9, 8, 2, 3}, {}, {1, 2}},
        {"removed", {1, 2, 3, 4}, {1, 4}, {1, 2}, {}},
        {"changed", {1, 2, 3}, {1, 7, 3}, {1}, {1}},
        {"moved to the top", {1, 2, 3, 4}, {1, 3, 4, 2}, {1}, {3}},
        {"moved to the bottom", {1, 2, 3, 4}, {1, 4, 2, 3}, {3}, {1}},
        {"appended", {1, 2}, {1, 2, 5, 6}, {}, {2, 3}},
        {"all new", {1, 2}, {3, 4, 5}, {0, 1}, {0, 1, 2}},
        {"from nothing", {}, {3, 4}, {}, {0, 1}},
        {"to nothing", {3, 4}, {}, {0, 1}, {}},
        {"a repeated draw", {5, 5, 5}, {5, 5}, {2}, {}},
    };
    for (const Case& c : cases) {
        const Unmatched u = Match(c.before, c.after);
        EXPECT_EQ(u.before, c.gone) << c.name;
        EXPECT_EQ(u.after, c.came) << c.name;
    }
}

// Whatever the edits, the draws left matched are the same in the same order,
// also when an insertion is longer than the matcher looks ahead.
TEST(MatchDraws, WhatItMatchesIsACommonSubsequence) {
    std::mt19937 random(5);
    for (int round = 0; round < 300; ++round) {
        std::vector<uint64_t> before;
        const int n = static_cast<int>(random() % 60);
        for (int k = 0; k < n; ++k) before.push_back(random() % 20);
        std::vector<uint64_t> after = before;
        for (int edits = static_cast<int>(random() % 6); edits > 0; --edits) {
            const size_t at = after.empty() ? 0 : random() % (after.size() + 1);
            switch (random() % 3) {
                case 0:
                    for (int k = static_cast<int>(random() % 12); k > 0; --k)
                        after.insert(after.begin() + static_cast<std::ptrdiff_t>(at), 100 + random() % 5);
                    break;
                case 1:
                    if (at < after.size()) after.erase(after.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                default:
                    if (at < after.size()) after[at] = 200 + random() % 5;
            }
        }
        const size_t lookAhead = round % 2 ? 4 : kDamageLookAhead;
        const Unmatched u = Match(before, after, lookAhead);
        ASSERT_EQ(Kept(before, u.before), Kept(after, u.after)) << "round " << round;
    }
}

TEST(MatchDraws, EqualKeysAreCheckedAndTheWalkStopsWhenAsked) {
    const std::vector<uint64_t> before{1, 2, 3}, after{1, 2, 3};
    // Keys alike, draws not (a key shared by chance): left out.
    std::vector<size_t> out;
    MatchDraws(
        std::span<const uint64_t>(before), std::span<const uint64_t>(after),
        [](size_t i, size_t) { return i != 1; },
        [&](bool old, size_t k) {
            if (old) out.push_back(k);
            return true;
        });
    EXPECT_EQ(out, std::vector<size_t>{1});

    int calls = 0;
    const std::vector<uint64_t> other{7, 8, 9};
    EXPECT_FALSE(MatchDraws(
        std::span<const uint64_t>(before), std::span<const uint64_t>(other),
        [](size_t, size_t) { return true; }, [&](bool, size_t) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

TEST(DamageRegion, MergesCloseBoxesKeepsFarOnesApartAndStaysWithinItsCap) {
    DamageRegion region(1000, 1000);
    region.Add({-50, -50, 10, 10});  // cut to the output
    EXPECT_EQ(region.Rects(), (std::vector<DamageRect>{{0, 0, 10, 10}}));
    region.Add({14, 0, 20, 10});  // within kNear: one rectangle
    EXPECT_EQ(region.Rects(), (std::vector<DamageRect>{{0, 0, 20, 10}}));
    region.Add({500, 500, 510, 510});
    EXPECT_EQ(region.Rects().size(), 2u);
    region.Add({2000, 0, 2100, 10});  // off the output
    EXPECT_EQ(region.Rects().size(), 2u);
    EXPECT_EQ(region.Area(), 200 + 100);
    EXPECT_FALSE(region.MostOfOutput());

    // A box bridging two rectangles joins all three.
    region.Add({15, 5, 505, 505});
    EXPECT_EQ(region.Rects(), (std::vector<DamageRect>{{0, 0, 510, 510}}));

    DamageRegion many(1000, 1000);
    std::vector<DamageRect> added;
    for (int k = 0; k < 40; ++k) {
        const DamageRect box{(k * 97) % 900, (k * 61) % 900, (k * 97) % 900 + 12, (k * 61) % 900 + 9};
        added.push_back(box);
        many.Add(box);
        ASSERT_LE(many.Rects().size(), DamageRegion::kMaxRects);
    }
    for (const DamageRect& box : added) {
        bool covered = false;
        for (const DamageRect& r : many.Rects()) covered = covered || r.Contains(box);
        EXPECT_TRUE(covered) << box.x0 << "," << box.y0;
    }
    for (size_t a = 0; a < many.Rects().size(); ++a)
        for (size_t b = a + 1; b < many.Rects().size(); ++b)
            EXPECT_FALSE(many.Rects()[a].Meets(many.Rects()[b]));
    many.Add({0, 0, 1000, 501});
    EXPECT_TRUE(many.MostOfOutput());
}

namespace {

// A 200x200 screen, one world unit a pixel, over dark blue.
class PartialRedraw : public ::testing::Test {
protected:
    void SetUp() override {
        Device::SetScreenSize(200, 200);
        camera = Object::Create("Camera")->AddComponent<Camera>();
        camera->orthographicSize = 100;
        camera->backgroundColor = {0.1f, 0.1f, 0.3f, 1};
        renderer = Renderer::CreateOffscreen(200, 200);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override { Device::Reset(); }

    Object* Put(const char* name, SpriteRef sprite, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        return PutPicture(name, std::move(sprite), pos, size, parent);
    }

    // Draws a frame; when drawn in part, it must be what drawing it all gives.
    double Frame() {
        if (!renderer->DrawFrame(world)) return 0;
        const double share = renderer->DrawnShare();
        quads = renderer->QuadsDrawnLastFrame();
        const CaptureImage part = renderer->ReadOutput();
        renderer->RedrawInFull();
        EXPECT_TRUE(part.rgb == renderer->ReadOutput().rgb) << "drawn share " << share;
        return share;
    }

    World world;
    Camera* camera = nullptr;
    std::unique_ptr<Renderer> renderer;
    size_t quads = 0;  // what the last frame drawn put on the output
};

}  // namespace

// Scaled, mirrored, turned, masked and reaching-past-the-edge pictures, with a
// small one moving over and between them: each frame drawn in part is the
// frame drawn in full, and only a small part of the screen is drawn.
TEST_F(PartialRedraw, AFrameDrawnInPartIsTheFrameDrawnInFull) {
    Put("enlarged", GradientPicture("a", 7, 5), {-60.3f, 50.6f}, {61.7f, 43.2f});
    Put("shrunk", GradientPicture("b", 90, 70), {40.5f, 55.25f}, {49.4f, 36.6f});
    Put("mirrored", GradientPicture("c", 9, 6), {-50.1f, -40.8f}, {57.9f, 40.3f})->localScale = {-1, 1, 1};
    Put("upside down", GradientPicture("d", 9, 6), {50.1f, -45.8f}, {47.9f, 30.3f})->localScale = {1, -1, 1};
    Put("turned", GradientPicture("e", 11, 8), {0, 0}, {60, 40})->localEulerAngles.z = 23;
    Put("past the edge", GradientPicture("f", 8, 8), {95, 0}, {60, 90});
    Object* mask = Object::Create("mask");
    mask->localPosition = {-20, -75, 0};
    mask->size = {70, 30};
    mask->AddComponent<RectMask>();
    Put("masked", GradientPicture("g", 6, 9), {10, 0}, {90, 50}, mask);
    Put("native", GradientPicture("h", 30, 20), {-85, -85}, {30, 20});
    // One crosses the screen corner to corner, one along the mirrored
    // pictures, one along the mask.
    std::vector<Object*> movers;
    for (Vec2 start : {Vec2{-95, 95}, Vec2{-98, -40}, Vec2{-60, -72}}) {
        movers.push_back(Put("mover", Sprite::Solid("mover", 2, 2, 250, 240, 10), start, {9, 9}));
        movers.back()->GetComponent<Picture>()->color.a = 0.8f;
    }

    EXPECT_EQ(Frame(), 1.0);
    double most = 0;
    int drawn = 0;
    for (int step = 0; step < 60; ++step) {
        movers[0]->localPosition.x += 3.1f;
        movers[0]->localPosition.y -= 3.3f;
        movers[1]->localPosition.x += 3.2f;
        movers[2]->localPosition.x += step < 30 ? 2.7f : -2.7f;
        if (step == 30)
            for (Object* m : movers) m->SetSiblingIndex(0);  // now under everything
        const double share = Frame();
        if (share > 0) ++drawn;
        most = std::max(most, share);
    }
    EXPECT_EQ(drawn, 60);
    EXPECT_LT(most, 0.5);
}

TEST_F(PartialRedraw, WhatChangedDecidesHowMuchIsDrawn) {
    Object* box = Put("box", Sprite::Solid("box", 2, 2, 255, 0, 0), {-40, 0}, {20, 20});
    Put("panel", GradientPicture("panel", 5, 5), {40, 40}, {50, 50});
    Object* clipped = Object::Create("clipped");
    clipped->size = {40, 40};
    clipped->localPosition = {40, -50, 0};
    clipped->AddComponent<RectMask>();
    Put("inside", Sprite::Solid("inside", 2, 2, 0, 255, 0), {0, 0}, {60, 60}, clipped);
    Object* shade = Put("shade", Sprite::Solid("shade", 2, 2, 0, 0, 0), {0, 0}, {400, 400});
    shade->GetComponent<Picture>()->color.a = 0.3f;
    shade->SetActive(false);

    struct Case {
        const char* change;
        std::function<void()> apply;
        bool whole;
    };
    const Case cases[] = {
        {"moved", [&] { box->localPosition.x += 5; }, false},
        {"tinted",
         [&] {
             box->GetComponent<Picture>()->color = {0, 0, 1, 1};
         },
         false},
        {"new picture", [&] { box->GetComponent<Picture>()->sprite = GradientPicture("new", 4, 4); }, false},
        {"mask moved", [&] { clipped->size.x = 30; }, false},
        {"hidden", [&] { box->SetActive(false); }, false},
        {"shade over all", [&] { shade->SetActive(true); }, true},
        {"shade gone", [&] { shade->SetActive(false); }, true},
        {"background",
         [&] {
             camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
         },
         true},
    };
    Frame();
    for (const Case& c : cases) {
        c.apply();
        const double share = Frame();
        if (c.whole)
            EXPECT_EQ(share, 1.0) << c.change;
        else
            EXPECT_TRUE(share > 0 && share < 0.25) << c.change << " drew " << share;
        EXPECT_EQ(Frame(), 0.0) << c.change << ": nothing changed since";
    }
    renderer->Invalidate();
    EXPECT_EQ(Frame(), 1.0);
}

// A window opened over the whole screen (its shade over everything) is drawn
// over what the screen holds: only its own draws, and where a touch ring on
// top faded or went, what lay under the ring. Each such frame is the frame
// drawn in full.
TEST_F(PartialRedraw, AWindowOpenedOverTheScreenIsDrawnOverWhatIsThere) {
    for (int k = 0; k < 30; ++k)
        Put("under", GradientPicture(("under" + std::to_string(k % 3)).c_str(), 5 + k % 4, 6),
            {-85.0f + (k % 6) * 33.3f, -80.0f + (k / 6) * 37.1f}, {31.5f, 29.25f});
    Object* window = Put("shade", Sprite::Solid("shade", 2, 2, 20, 10, 30), {0, 0}, {400, 400});
    window->GetComponent<Picture>()->color.a = 0.45f;
    Put("panel", GradientPicture("panel", 6, 9), {0, 0}, {120.5f, 150.25f}, window);
    Put("item", GradientPicture("item", 4, 4), {-20.3f, 10}, {30, 30}, window);
    Put("item", GradientPicture("item", 4, 4), {20.3f, 10}, {30, 30}, window);
    window->SetActive(false);
    Picture* ring =
        Put("ring", Sprite::Solid("ring", 2, 2, 255, 255, 255), {-60, 70}, {14, 14})->GetComponent<Picture>();
    ring->color.a = 0.9f;

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"opened", [&] { window->SetActive(true); }},
        {"opened as the ring fades",
         [&] {
             window->SetActive(true);
             ring->color.a -= 0.3f;
         }},
        {"opened as the ring goes",
         [&] {
             window->SetActive(true);
             ring->GetObject()->SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        window->SetActive(false);
        ring->GetObject()->SetActive(true);
        ring->color.a = 0.9f;
        Frame();
        c.apply();
        Frame();  // the same as drawn in full
        EXPECT_LT(quads, 12u) << c.change;
    }
}

// A board: big pictures that stand still (more than two screens of them) under
// small ones that move now and then. Once the still ones have stood for a
// while they are drawn into the underlay in the frames that draw nothing, and
// the frames drawn in part copy from it; a change in place among them (a new
// tint) is drawn into it, one taken out of them to be drawn over everything
// leaves it where it lay, one that adds a picture among them lets it go
// until they stand still again. Every frame is the frame drawn in full.
TEST_F(PartialRedraw, TheStillPicturesUnderTheMovingOnesAreCopiedFromTheUnderlay) {
    std::vector<Object*> still;
    for (int i = 0; i < 6; ++i) {
        still.push_back(Put("still", GradientPicture("s", 13 + i, 11), {-30.0f + 12.3f * i, 20.0f - 9.1f * i},
                            {150.5f, 140.25f}));
        if (i == 2) still.back()->localScale = {-1, 1, 1};
    }
    Object* badge = Put("badge", GradientPicture("b", 6, 6), {-60.5f, -70.25f}, {31.5f, 27});
    Object* mask = Object::Create("mask");
    mask->size = {90, 60};
    mask->AddComponent<RectMask>();
    Put("masked", GradientPicture("m", 9, 7), {5, 3}, {120, 90}, mask);
    std::vector<Object*> movers;
    for (Vec2 start : {Vec2{-90, 80}, Vec2{-80, -60}}) {
        movers.push_back(Put("mover", Sprite::Solid("mover", 2, 2, 250, 240, 10), start, {12, 9}));
        movers.back()->GetComponent<Picture>()->color.a = 0.7f;
    }
    EXPECT_EQ(Frame(), 1.0);
    auto play = [&](int steps) {
        for (int step = 0; step < steps; ++step) {
            // Two frames of three the movers stand still: nothing is drawn then.
            if (step % 3 == 0)
                for (Object* m : movers) m->localPosition.x += 2.3f;
            Frame();
        }
    };
    play(3 * static_cast<int>(Renderer::kUnderlaySettleFrames) + 3 * Renderer::kUnderlayBuildBands);
    const size_t held = renderer->UnderlayDraws();
    EXPECT_GE(held, still.size() + 2);
    play(9);
    badge->GetComponent<Picture>()->color = {1, 0.5f, 0.8f, 0.9f};
    Frame();
    badge->localPosition.x += 4;
    Frame();
    EXPECT_EQ(renderer->UnderlayDraws(), held) << "a new tint or place is drawn into the underlay in place";
    // One of them taken up and moved over all the others, as a copy dragged
    // on the board: it draws last now, and the underlay keeps the rest.
    Object* taken = badge;
    taken->SetSiblingIndex(1 << 20);
    for (int step = 0; step < 6; ++step) {
        taken->localPosition = taken->localPosition + Vec3{3.3f, -2.1f, 0};
        EXPECT_GT(Frame(), 0.0);
        EXPECT_EQ(renderer->UnderlayDraws(), held - 1) << "step " << step;
    }
    // Over half the output changes, but what stands still is copied from the
    // underlay: drawn in part all the same.
    taken->localPosition = {0, 0, 0};
    taken->localScale = {5.5f, 5.5f, 1};
    const double share = Frame();
    EXPECT_GT(share, 0.5);
    EXPECT_LT(share, 1.0);
    renderer->Invalidate();
    Frame();  // drawn in full: the underlay copied whole, the movers over it
    Put("new", GradientPicture("n", 5, 5), {0, 0}, {60, 60})->SetSiblingIndex(3);
    Frame();
    EXPECT_EQ(renderer->UnderlayDraws(), 0u);
    play(9);
    renderer->SetUnderlay(false);
    play(9);
}

// Pictures mostly clear around what they show (a board's decorations):
// stretched, shrunk, mirrored, turned, masked and past the edge, some moving
// by fractions of a pixel. They are drawn, and damage the screen, only where
// their texels can reach; each frame drawn in part is the frame drawn in
// full, and that is the frame of the pictures drawn whole.
TEST_F(PartialRedraw, MostlyClearPicturesDrawOnlyWhereTheyShow) {
    Put("under", GradientPicture("under", 9, 9), {0, 0}, {190, 190});
    std::vector<Object*> padded;
    const auto pad = [&](const char* name, int w, int h, int l, int t, int r, int b, Vec2 at, Vec2 size,
                         Object* parent = nullptr) {
        padded.push_back(Put(name, PaddedGradient(name, w, h, l, t, r, b), at, size, parent));
        return padded.back();
    };
    pad("stretched", 5, 4, 3, 6, 9, 2, {-50.3f, 40.6f}, {70.5f, 61.25f});
    pad("shrunk", 30, 20, 17, 4, 9, 25, {45.5f, 50.25f}, {33.3f, 27.6f});
    pad("mirrored", 6, 5, 2, 7, 8, 3, {-45.1f, -35.8f}, {57.9f, 40.3f})->localScale = {-1, 1, 1};
    pad("upside down", 6, 5, 8, 1, 3, 6, {45.1f, -40.8f}, {47.9f, 50.3f})->localScale = {1, -1, 1};
    pad("turned", 7, 6, 5, 5, 2, 8, {0, 0}, {60, 45})->localEulerAngles.z = 17;
    pad("past the edge", 6, 8, 9, 3, 2, 4, {92, 10}, {50, 80});
    Object* mask = Object::Create("mask");
    mask->localPosition = {-20, -75, 0};
    mask->size = {70, 30};
    mask->AddComponent<RectMask>();
    pad("masked", 6, 6, 4, 9, 5, 2, {10, 0}, {80, 60}, mask);
    Put("wholly clear texels", Sprite::FromPixels("nothing", 4, 4, std::vector<uint8_t>(64, 0)), {-80, 80},
        {30, 30});

    EXPECT_EQ(Frame(), 1.0);
    double most = 0;
    for (int step = 0; step < 40; ++step) {
        // Bobbing by fractions of a pixel, each its own way.
        for (size_t k = 0; k < padded.size(); ++k) {
            padded[k]->localPosition.y += (step % 8 < 4 ? 0.37f : -0.37f) * static_cast<float>(1 + k % 3);
            if (k % 2) padded[k]->localPosition.x += step % 2 ? 0.61f : -0.61f;
        }
        if (step == 20) padded[1]->GetComponent<Picture>()->color = {1, 0.6f, 0.7f, 0.8f};
        const double share = Frame();
        if (step % 10 != 0) most = std::max(most, share);  // not the first after a whole frame
        if (step % 10 == 9) {
            // Cut to where they show, they look as drawn whole.
            const CaptureImage cut = renderer->ReadOutput();
            renderer->SetCutToShown(false);
            ASSERT_TRUE(renderer->DrawFrame(world));
            EXPECT_TRUE(cut.rgb == renderer->ReadOutput().rgb) << "step " << step;
            renderer->SetCutToShown(true);
        }
    }
    // Every one of them moved at once, yet less than their whole boxes was drawn.
    EXPECT_LT(most, 0.6);
}

// A picture moving where it is clear changes nothing on the screen; where
// it shows, only its part that shows is drawn again.
TEST_F(PartialRedraw, APictureDamagesOnlyWhereItsTexelsShow) {
    Put("under", GradientPicture("under", 9, 9), {0, 0}, {190, 190});
    // 10 x 10 texels showing in the middle of 100 x 100, drawn at one texel a pixel.
    Object* dot = Put("dot", PaddedGradient("dot", 10, 10, 45, 45, 45, 45), {0, 0}, {100, 100});
    Frame();
    dot->localPosition.x += 3;
    const double share = Frame();
    // Its old and new places and the filter's reach: (10 + 3 + 2 + 4)^2 at most, far under its box.
    EXPECT_GT(share, 0);
    EXPECT_LT(share, 20.0 * 21 / (200.0 * 200.0));
    dot->GetComponent<Picture>()->sprite = Sprite::FromPixels("none", 4, 4, std::vector<uint8_t>(64, 0));
    Frame();
    dot->localPosition.x += 3;
    EXPECT_EQ(Frame(), 0.0) << "a wholly clear picture moved: nothing to draw";
}
