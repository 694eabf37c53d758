/*
 * Drives hit testing, clicks and drags through a running world the way a pointer would. Boxes are
 * placed in world units, the fixture turns those into screen pixels, and each press, move or
 * release is followed by one frame in which the world deals with it. Results are read from
 * HitTest, a click counter, or a journal that the recorders write in order.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Picture.h"
#include "engine/World.h"
#include "support/Recorder.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// A 1080 x 1920 screen looking at a 720 x 1280 world: 1.5 pixels a unit, origin in the middle.
struct InputSystemTest : ::testing::Test {
    Journal j;  // outlives the world, whose shutdown still writes to it
    World world;

    void SetUp() override {
        Object* cam = Object::Create("Camera");
        // The orthographic size is half the view's height: 1920 pixels / (2 * 640) units = 1.5
        // pixels a unit, the factor Screen uses.
        cam->AddComponent<Camera>()->orthographicSize = 640;
    }

    Object* Box(const std::string& name, Vec2 pos, Vec2 size, Object* parent = nullptr) {
        Object* o = Object::Create(name, parent);
        o->localPosition = {pos.x, pos.y, 0};
        o->size = size;
        o->AddComponent<Picture>();
        return o;
    }

    // World y grows upwards and screen y downwards, hence the minus: {-200, 100} lands on {240,
    // 810}.
    static Vec2 Screen(Vec2 world) { return {540 + world.x * 1.5f, 960 - world.y * 1.5f}; }

    void Press(Vec2 w) {
        world.SetPointer(Screen(w), true);
        world.Step();
    }
    void Move(Vec2 w) {
        world.SetPointer(Screen(w), true);
        world.Step();
    }
    void Release(Vec2 w) {
        world.SetPointer(Screen(w), false);
        world.Step();
    }
};

}  // namespace

TEST_F(InputSystemTest, TheFrontMostHitTargetGetsThePointer) {
    Object* back = Box("back", {0, 0}, {400, 400});
    Object* front = Box("front", {0, 0}, {100, 100});
    EXPECT_EQ(world.HitTest(Screen({0, 0})), front);
    // 150 is outside the front box's half width of 50 but within the back one's 200.
    EXPECT_EQ(world.HitTest(Screen({150, 0})), back);

    // Hidden objects, switched-off hit targets and non-blocking groups let it through.
    front->SetActive(false);
    EXPECT_EQ(world.HitTest(Screen({0, 0})), back);
    front->SetActive(true);
    front->GetComponent<Picture>()->hitTarget = false;
    EXPECT_EQ(world.HitTest(Screen({0, 0})), back);
    front->GetComponent<Picture>()->hitTarget = true;
    front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(world.HitTest(Screen({0, 0})), back);
    EXPECT_EQ(world.HitTest(Screen({300, 0})), nullptr);
}

TEST_F(InputSystemTest, ClickBubblesUpToTheButtonAndNeedsNoDrag) {
    Object* button = Box("button", {0, 0}, {200, 100});
    // The label covers the button's middle, so the press lands on this child, which has no Button
    // of its own.
    Box("label", {0, 0}, {50, 50}, button);
    int clicks = 0;
    button->AddComponent<Button>()->AddListener([&] { ++clicks; });
    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(clicks, 1);

    // Released somewhere else: no click.
    Press({0, 0});
    Release({300, 300});
    EXPECT_EQ(clicks, 1);

    button->GetComponent<Button>()->interactable = false;
    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputSystemTest, DragOrderIsUpThenDropThenDragEnd) {
    Object* piece = Box("piece", {-200, 0}, {100, 100});
    auto* pr = piece->AddComponent<Recorder>(&j, "piece");
    pr->hooks = kPointerDown | kPointerUp | kClick | kDragBegin | kDrag | kDragEnd;
    Object* trash = Box("trash", {200, 0}, {100, 100});
    trash->AddComponent<Recorder>(&j, "trash")->hooks = kDrop;
    world.Step();
    // Drops what the recorders wrote while being set up, so that the journal compared below holds
    // pointer events alone.
    j.clear();

    Press({-200, 0});
    Move({-199, 0});  // under the threshold: no drag yet
    Move({-100, 0});
    Move({200, 0});
    Release({200, 0});
    // The move to -100 gives both the begin and the first drag, the move to 200 the second. No
    // click is written, though the piece listens for one.
    EXPECT_EQ(j, (Journal{"piece:down", "piece:dragbegin", "piece:drag", "piece:drag", "piece:up",
                          "trash:drop(piece)", "piece:dragend"}));
}
