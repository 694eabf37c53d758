/*
 * Checks the components that fit the picture to the screen, and the small ones that open, close,
 * scale and spawn objects. The screen tests set the Device size first and then add the component
 * or call it, because several results are read without running a frame. The expected numbers are
 * worked out from the screen's width and height, with shapes chosen on both sides of a limit. The
 * remaining tests drive the component by hand, through a click or a completion call, and step the
 * World where a destroyed object has to be gone before the next check.
 */
#include <gtest/gtest.h>

#include "effects/CameraReSize.h"
#include "effects/CanvasSizeMaker.h"
#include "effects/EffectManager.h"
#include "effects/FpsDisplay.h"
#include "effects/SafeArea.h"
#include "effects/WindowDestroy.h"
#include "effects/WindowMake.h"
#include "effects/tweenScale_Sub.h"
#include "engine/Camera.h"
#include "engine/CanvasScaler.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/World.h"

using namespace engine;

namespace {

// The screen is the machine's, shared by every test: each starts from the default.
class Fitting : public ::testing::Test {
protected:
    void SetUp() override { Device::Reset(); }
    // Resetting afterwards as well keeps the last screen size from reaching tests outside this
    // fixture that run in the same process.
    void TearDown() override { Device::Reset(); }
};

// The meaning of expected depends on the test: the canvas match value in one, the camera's size
// factor in the other.
struct ScreenCase {
    int w, h;
    float expected;
};

}  // namespace

TEST_F(Fitting, SafeAreaAnchorsTheRectangleToTheFreePartOfTheScreen) {
    World world;
    Device::SetScreenSize(1080, 1920);
    // Every inset differs (left 40, right 60, bottom 96, top 124), so that a
    // swapped side or a swapped top and bottom shows.
    Device::SetSafeArea({40, 96, 980, 1700});
    Object* panel = Object::Create("panel");
    auto* safe = panel->AddComponent<SafeArea>();
    // The safe area is x, y, width, height with y counted from the bottom. The right edge is 40 +
    // 980 = 1020 and the top is 96 + 1700 = 1796, each divided by the screen size. No frame has
    // run, so the anchors are set as the component is added.
    EXPECT_EQ(panel->anchorMin, (Vec2{40.0f / 1080, 96.0f / 1920}));
    EXPECT_EQ(panel->anchorMax, (Vec2{1020.0f / 1080, 1796.0f / 1920}));
    EXPECT_EQ(safe->_minAnchor, panel->anchorMin);
    EXPECT_EQ(safe->_rectTransform.Get(), panel);
}

TEST_F(Fitting, CanvasSizeMakerMatchesWideScreensByTheirRatio) {
    // The match value is width / height from 0.6 upwards, and 0 below that. 1200 / 2000 = 0.6 just
    // counts as wide, 1199 / 2000 = 0.5995 does not, and a landscape screen goes past 1 without
    // being capped.
    const ScreenCase cases[] = {
        {1080, 1920, 0},    {720, 1280, 0},  {1536, 2048, 0.75f},
        {1200, 2000, 0.6f}, {1199, 2000, 0}, {2048, 1536, 4.0f / 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        World world;
        Device::SetScreenSize(c.w, c.h);
        Object* canvas = Object::Create("canvas");
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        // Starts at a value no case expects, so a result of 0 proves that the component wrote it.
        scaler->matchWidthOrHeight = 0.5f;
        // Batched so that _canvasScaler is wired before the component comes on.
        world.BeginBatch();
        canvas->AddComponent<CanvasSizeMaker>()->_canvasScaler = scaler;
        world.EndBatch();
        world.Step();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.expected);
    }
}

TEST_F(Fitting, CameraReSizeSizesByTheScreensShape) {
    // (1280 / w) / (720 / h)
    const ScreenCase cases[] = {
        {720, 1280, 3.160494f}, {1080, 1920, 3.160494f}, {1536, 2048, 2.370370f}, {1280, 720, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        World world;
        Device::SetScreenSize(c.w, c.h);
        auto* resize = Object::Create("resizer")->AddComponent<CameraReSize>();
        auto* ortho = Object::Create("ortho")->AddComponent<Camera>();
        auto* persp = Object::Create("persp")->AddComponent<Camera>();
        persp->orthographic = false;
        persp->fieldOfView = 60;
        resize->ReSizingOrthographic(ortho);
        resize->ReSizingOrthographic(persp);
        resize->ReSizingOrthographic(nullptr);
        // The factor replaces an orthographic camera's size but multiplies a perspective camera's
        // field of view. For 1536x2048 that gives a size of 2.370370 and a field of 60 * 2.370370
        // = 142.2.
        EXPECT_NEAR(ortho->orthographicSize, c.expected, 1e-4);
        EXPECT_NEAR(persp->fieldOfView, 60 * c.expected, 1e-3);
        // A perspective camera keeps its orthographic size untouched.
        EXPECT_FLOAT_EQ(persp->orthographicSize, 640);
    }
}

TEST_F(Fitting, FpsDisplayWritesTheRateInAStripAlongTheBottom) {
    World world;
    Device::SetScreenSize(1080, 1920);
    Object::Create("camera")->AddComponent<Camera>();  // 640 half-height: 2/3 of a unit a pixel
    auto* fps = Object::Create("fps")->AddComponent<FpsDisplay>();
    EXPECT_FLOAT_EQ(fps->interval, 0.2f);
    // 90 frames are two seconds, enough for several 0.2 s windows to close and the text to settle.
    for (int i = 0; i < 90; ++i) world.Step();

    auto* label = fps->GetObject()->GetComponent<TextLabel>();
    ASSERT_NE(label, nullptr);
    // 45 frames a second, measured over windows of 0.2 s.
    EXPECT_EQ(label->text, "FPS:45");
    EXPECT_EQ(label->color, Color::White());
    EXPECT_EQ(label->alignment, TextAlign::UpperLeft);

    // 1920 / 25 = 76 pixels high, from 1844 down to the bottom, full width.
    auto* cam = Camera::Main();
    Object* o = fps->GetObject();
    Vec3 centre = o->WorldPosition();
    Vec2 topLeft = cam->WorldToScreen({centre.x - o->size.x / 2, centre.y + o->size.y / 2}, 1080, 1920);
    Vec2 bottomRight = cam->WorldToScreen({centre.x + o->size.x / 2, centre.y - o->size.y / 2}, 1080, 1920);
    EXPECT_NEAR(topLeft.x, 0, 1e-2);
    EXPECT_NEAR(topLeft.y, 1844, 1e-2);
    EXPECT_NEAR(bottomRight.x, 1080, 1e-2);
    EXPECT_NEAR(bottomRight.y, 1920, 1e-2);
    // The camera shows 1280 units over 1920 pixels, so 76 pixels are 76 * 2 / 3 = 50.67 units,
    // rounded to 51.
    EXPECT_EQ(label->fontSize, 51);  // 76 pixels in world units
}

TEST_F(Fitting, TweenScaleStartsSmallAndEndsByItsType) {
    struct TweenCase {
        tweenScale_Sub::TweenType type;
        Vec3 scaleAfter;
        bool enabledAfter;
    };
    const Vec3 from{0.3f, 0.3f, 0.3f};
    const TweenCase cases[] = {
        {tweenScale_Sub::NONE, from, true},
        {tweenScale_Sub::TweenEnabled, {1, 1, 1}, false},
        {tweenScale_Sub::UIBANNER, {1, 1, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        World world;
        Object* banner = Object::Create("banner");
        banner->localScale = {2, 2, 2};
        auto* t = banner->AddComponent<tweenScale_Sub>();
        t->_TweenType = c.type;
        // The small scale is applied as the component comes on, replacing the 2 set above,
        // whatever type is chosen afterwards.
        EXPECT_EQ(banner->localScale, from);
        // Called by hand in place of a finished tween, so no frames are needed.
        t->TweenComplete();
        EXPECT_EQ(banner->localScale, c.scaleAfter);
        EXPECT_EQ(t->Enabled(), c.enabledAfter);
        banner->localScale = {2, 2, 2};
        banner->SetActive(false);
        banner->SetActive(true);
        // Switching the object back on shrinks it again only if the component is still enabled.
        // After TweenEnabled it has turned itself off, so the scale of 2 stays.
        EXPECT_EQ(banner->localScale, c.enabledAfter ? from : Vec3(2, 2, 2));
    }
}

TEST_F(Fitting, WindowMakeOpensACopyAndHidesTheOldWindowWindowDestroyCloses) {
    World world;
    Object* ui = Object::Create("MainUI");
    ui->localPosition = {50, 50, 0};
    Object* old = Object::Create("old", ui);
    auto* make = Object::Create("button")->AddComponent<WindowMake>();
    make->g_Window = Template([](Object* parent) { return Object::Create("window", parent); });
    make->g_Window2 = old;
    make->_MainUIParent = ui;
    make->fScale = 0.8f;
    make->OnClick();

    Object* window = ui->Find("window");
    ASSERT_NE(window, nullptr);
    // The parent sits at (50, 50), so a local position of zero means the copy is placed in the
    // parent's space. fScale goes to x and y only; z stays 1.
    EXPECT_EQ(window->localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(window->localScale, (Vec3{0.8f, 0.8f, 1}));
    EXPECT_FALSE(old->ActiveSelf());

    auto* close = Object::Create("close")->AddComponent<WindowDestroy>();
    close->g_Window = window;
    close->OnClick();
    world.Step();
    EXPECT_EQ(ui->Find("window"), nullptr);
    close->OnClick();  // already gone
    world.Step();

    // Without a template only the old window goes.
    old->SetActive(true);
    make->g_Window = Template();
    make->ShowWindow();
    EXPECT_FALSE(old->ActiveSelf());
    // The remaining child is the old window, which is hidden and not destroyed.
    EXPECT_EQ(ui->ChildCount(), 1u);
}

TEST_F(Fitting, EffectManagerIsOneForTheRunAndMakesEffects) {
    LogCapture log;
    World world;
    // Nothing has added a manager yet, so the first Instance call creates the object; the next one
    // returns the same.
    EffectManager* made = EffectManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObject()->Name(), "EffectManager");
    EXPECT_EQ(EffectManager::Instance(), made);

    Object* second = Object::Create("another");
    second->AddComponent<EffectManager>();
    EXPECT_TRUE(log.Has("A singleton already exists! Destroying new one."));
    // The duplicate is logged at once, but its object is only looked for after a frame, when the
    // destruction has been carried out.
    world.Step();
    EXPECT_EQ(world.FindObject("another"), nullptr);

    World::RegisterScene("EffectsEmpty", [] {});
    world.LoadSceneNow("EffectsEmpty");
    EXPECT_EQ(EffectManager::Instance(), made);  // kept across the scene load
    Template spark([](Object* parent) { return Object::Create("spark", parent); });
    Object* a = made->MakeEffect(spark, {3, 4, 0});
    EXPECT_EQ(a->localPosition, (Vec3{3, 4, 0}));
    EXPECT_EQ(a->Parent(), nullptr);

    Object* parent = Object::Create("board");
    parent->localPosition = {100, 0, 0};
    Object* local = made->MakeEffect(spark, {3, 4, 0}, {2, 2, 1}, parent, true);
    Object* worldPlaced = made->MakeEffect(spark, {3, 4, 0}, {2, 2, 1}, parent, false);
    EXPECT_EQ(local->Parent(), parent);
    EXPECT_EQ(local->localPosition, (Vec3{3, 4, 0}));
    // Same coordinates, last argument false: they are read as a world position, so under a parent
    // at x = 100 the local x is 3 - 100 = -97.
    EXPECT_EQ(worldPlaced->localPosition, (Vec3{-97, 4, 0}));
    EXPECT_EQ(worldPlaced->localScale, (Vec3{2, 2, 1}));
}
