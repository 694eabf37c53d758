/*
 * Drives a ScrollView through simulated pointer, wheel and offset input and checks where its
 * content ends up and which buttons are clicked. Pointer turns world positions into screen pixels
 * and steps the world once, and DragUp and Tap are built from it. Offsets grow as the content
 * moves up, so an expected content position is its starting height plus the offset. The tests read
 * results from the view's offset, the content's local position and the click counters of the
 * fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Picture.h"
#include "engine/ScrollView.h"
#include "engine/World.h"

using namespace engine;

namespace {

// A viewport 200 x 100 at the origin onto a column 200 x 400 of four buttons,
// seen on a 1080 x 1920 screen (1.5 pixels a unit).
struct ScrollWorld : ::testing::Test {
    int clicks[4] = {0, 0, 0, 0};
    World world;
    Object* viewport = nullptr;
    Object* content = nullptr;
    ScrollView* scroll = nullptr;

    void SetUp() override {
        Object::Create("Camera")->AddComponent<Camera>()->orthographicSize = 640;
        viewport = Object::Create("Viewport");
        viewport->size = {200, 100};
        viewport->AddComponent<Picture>();
        // Limits drawing and hits below the viewport to its rectangle; the content is four times
        // as high, and its buttons outside would otherwise take taps.
        viewport->AddComponent<RectMask>();
        scroll = viewport->AddComponent<ScrollView>();
        content = Object::Create("Content", viewport);
        content->size = {200, 400};
        for (int i = 0; i < 4; ++i) {
            Object* b = Object::Create("Button_" + std::to_string(i), content);
            // Centres at 150, 50, -50 and -150 from the content's middle, so the four slots of 100
            // fill its height of 400 from the top down.
            b->localPosition = {0, 150.0f - 100.0f * i, 0};
            b->size = {180, 90};
            b->AddComponent<Picture>();
            b->AddComponent<Button>()->AddListener([this, i] { ++clicks[i]; });
        }
        // Has to be set before ResetOffset, which moves this object to the start of the list.
        scroll->content = content;
        scroll->ResetOffset();
    }

    // World y points up and screen y down, with the origin at the screen's centre: (0, -100)
    // becomes (540, 1110).
    static Vec2 Screen(Vec2 w) { return {540 + w.x * 1.5f, 960 - w.y * 1.5f}; }
    void Pointer(Vec2 w, bool held) {
        world.SetPointer(Screen(w), held);
        world.Step();
    }
    // Presses at the origin, moves in four equal parts and lets go at the end point, so the
    // pointer travels while held. A negative amount drags down.
    void DragUp(float by) {
        Pointer({0, 0}, true);
        for (int s = 1; s <= 4; ++s) Pointer({0, by * s / 4}, true);
        Pointer({0, by}, false);
    }
    void Tap(Vec2 w) {
        Pointer(w, true);
        Pointer(w, false);
    }
};

}  // namespace

TEST_F(ScrollWorld, ContentStartsAtItsTopAndOnlyTheViewportPartCanBeTapped) {
    // The tops are aligned: the viewport's edge at 50 minus half the content's height of 200.
    EXPECT_FLOAT_EQ(content->localPosition.y, -150);
    Tap({0, 0});
    EXPECT_EQ(clicks[0], 1);
    // Button 1 lies below the viewport: the mask keeps it from the pointer.
    Tap({0, -100});
    // The button's centre is at -150 + 50 = -100, while the viewport ends at -50.
    EXPECT_EQ(clicks[1], 0);
}

TEST_F(ScrollWorld, DraggingMovesTheContentWithThePointerAndClicksNothing) {
    DragUp(100);
    EXPECT_FLOAT_EQ(scroll->Offset().y, 100);
    EXPECT_FLOAT_EQ(content->localPosition.y, -50);
    for (int c : clicks) EXPECT_EQ(c, 0);
    Tap({0, 0});
    // With the content at -50, button 1 has moved to the origin, where button 0 was before.
    EXPECT_EQ(clicks[1], 1);
}

TEST_F(ScrollWorld, OffsetsAreKeptInsideTheContent) {
    struct Case {
        Vec2 asked;
        float expected;
    };
    // The offset may run from 0 to 400 - 100 = 300, which is where 900 ends. The widths are equal,
    // so sideways there is nothing to scroll.
    for (Case c : {Case{{0, -50}, 0}, Case{{0, 120}, 120}, Case{{0, 900}, 300}, Case{{40, 20}, 20}}) {
        scroll->SetOffset(c.asked);
        EXPECT_FLOAT_EQ(scroll->Offset().y, c.expected);
        EXPECT_FLOAT_EQ(scroll->Offset().x, 0) << "the view scrolls only vertically";
    }
    DragUp(-80);  // past the start
    EXPECT_FLOAT_EQ(scroll->Offset().y, 0);
}

TEST_F(ScrollWorld, TheWheelScrollsInStepsAndStopsAtTheEnds) {
    scroll->wheelStep = 50;
    // The pointer is put over the view first so that the wheel turn is meant for it.
    world.SetPointer(Screen({0, 0}), false);
    world.AddWheel(-2);  // towards the player: further down the list
    world.Step();
    EXPECT_FLOAT_EQ(scroll->Offset().y, 100);
    // Ten steps of 50 from 100 would reach 600; the view stops at 300, and one step back then
    // gives 250 with no surplus to work off.
    world.AddWheel(-10);
    world.Step();
    EXPECT_FLOAT_EQ(scroll->Offset().y, 300);
    world.AddWheel(1);
    world.Step();
    EXPECT_FLOAT_EQ(scroll->Offset().y, 250);
}

TEST_F(ScrollWorld, ContentSmallerThanTheViewportStaysPut) {
    content->size = {200, 60};
    scroll->SetOffset({0, 30});
    EXPECT_FLOAT_EQ(scroll->Offset().y, 0);
    // Small content stays aligned at the top rather than centred: 50 - 30 = 20.
    EXPECT_FLOAT_EQ(content->localPosition.y, 20);
}

// A drag or a wheel turn from outside (a script, a broken device) with a
// position or amount no screen has must leave the list usable.
TEST_F(ScrollWorld, PositionsAndAmountsNoScreenHasLeaveTheListUsable) {
    // Close to the largest float, so that arithmetic on it can overflow to infinity.
    const float huge = 3e38f, nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vec2 end;  // screen pixels
    };
    const Case cases[] = {
        {"huge", {540, huge}},     {"huge negative", {540, -huge}}, {"not a number", {nan, nan}},
        {"infinite", {inf, -inf}}, {"huge sideways", {huge, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->ResetOffset();
        Pointer({0, 0}, true);
        for (int s = 1; s <= 4; ++s) {
            // Approaches the end point by quarters in pixels; with a NaN end, every move of the
            // drag is already NaN.
            world.SetPointer(Screen({0, 0}) + (c.end - Screen({0, 0})) * (s / 4.0f), true);
            world.Step();
        }
        world.SetPointer(c.end, false);
        world.Step();
        EXPECT_TRUE(std::isfinite(scroll->Offset().x));
        EXPECT_TRUE(std::isfinite(scroll->Offset().y));
        EXPECT_TRUE(std::isfinite(content->localPosition.y));
    }
    // The three amounts are added before a single step, so they reach the view together.
    for (float amount : {nan, inf, -huge}) world.AddWheel(amount);
    world.Step();
    EXPECT_TRUE(std::isfinite(scroll->Offset().y));

    scroll->SetOffset({0, 50});
    scroll->SetOffset({nan, nan});
    // A NaN request is ignored and the earlier offset stays.
    EXPECT_EQ(scroll->Offset(), (Vec2{0, 50}));

    // Still a list: it scrolls and its buttons take taps.
    scroll->ResetOffset();
    DragUp(100);
    EXPECT_FLOAT_EQ(scroll->Offset().y, 100);
    // The drags above may have left clicks behind, so the tap is measured as a difference.
    const int before = clicks[1];
    Tap({0, 0});
    EXPECT_EQ(clicks[1], before + 1);
}
