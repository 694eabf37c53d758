#include "engine/ScreenSpace.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/World.h"

using namespace engine;

TEST(ScreenSpace, WithoutACameraTheLayoutHeightFillsTheScreen) {
    Device::Reset();
    Device::SetScreenSize(400, 800);
    World world;
    ScreenSpace& space = world.GetScreenSpace();

    // Left at 0, a world unit is a screen pixel.
    EXPECT_EQ(space.ScreenToWorld(Vec2{200, 400}), (Vec2{0, 0}));
    EXPECT_EQ(space.ScreenToWorld(Vec2{0, 0}), (Vec2{-200, 400}));

    // A layout 1600 units high on an 800 pixel screen: two units a pixel.
    space.layoutHeight = 1600;
    EXPECT_EQ(space.ScreenToWorld(Vec2{0, 0}), (Vec2{-400, 800}));
    EXPECT_EQ(space.WorldToScreen(Vec2{-400, 800}), (Vec2{0, 0}));
    EXPECT_EQ(space.FallbackUnitsPerPixel(800), 2.0f);

    // A camera takes over: its orthographic size is half the height it shows.
    auto* cam = Object::Create("cam")->AddComponent<Camera>();
    cam->orthographicSize = 200;
    cam->GetObject()->localPosition = {10, 0, 0};
    EXPECT_EQ(space.ScreenToWorld(Vec2{200, 400}), (Vec2{10, 0}));
    EXPECT_EQ(space.ScreenToWorld(Vec2{0, 0}), (Vec2{-90, 200}));
    Device::Reset();
}
