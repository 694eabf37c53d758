#include "engine/Focus.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Picture.h"
#include "engine/ScrollView.h"
#include "engine/World.h"

using namespace engine;

namespace {

// A 1080 x 1920 screen on the 720 x 1280 layout. At the top a row of two
// buttons (Menu, Help); under it a strip of five tabs; under that a list of
// twelve items, three a row, of which the viewport shows two rows; at the
// bottom an Ok button.
struct FocusTest : ::testing::Test {
    World world;
    std::vector<std::string> pressed;
    ScrollView* list = nullptr;

    void SetUp() override {
        Object::Create("Camera")->AddComponent<Camera>()->orthographicSize = 640;
        Object* canvas = Object::Create("Canvas");
        ButtonAt("Help", canvas, {200, 560}, {100, 60});
        ButtonAt("Menu", canvas, {-200, 560}, {100, 60});  // drawn later, read first
        Object* tabs = Node("Tabs", canvas, {0, 400}, {720, 80});
        for (int i = 1; i <= 5; ++i)
            ButtonAt("Tab_" + std::to_string(i), tabs, {-360.0f + 120 * i, 0}, {100, 60});

        Object* viewport = Node("Viewport", canvas, {0, 0}, {360, 240});
        viewport->AddComponent<Picture>()->hitTarget = true;
        viewport->AddComponent<RectMask>();
        list = viewport->AddComponent<ScrollView>();
        Object* content = Node("Content", viewport, {0, 0}, {360, 480});
        list->content = content;
        for (int i = 0; i < 12; ++i)
            ButtonAt("Item_" + std::to_string(i), content,
                     {-240.0f + 120 * (i % 3) + 120, 180.0f - 120 * (i / 3)}, {100, 100});
        list->ResetOffset();
        ButtonAt("Ok", canvas, {0, -400}, {200, 80});
        world.Step();
    }

    static Object* Node(const std::string& name, Object* parent, Vec2 at, Vec2 size) {
        Object* o = Object::Create(name, parent);
        o->localPosition = {at.x, at.y, 0};
        o->size = size;
        return o;
    }
    Object* ButtonAt(const std::string& name, Object* parent, Vec2 at, Vec2 size) {
        Object* o = Node(name, parent, at, size);
        o->AddComponent<Picture>()->hitTarget = true;
        o->AddComponent<Button>()->AddListener([this, name] { pressed.push_back(name); });
        return o;
    }
    Object* Named(const std::string& name) const { return world.FindObject(name); }
    std::string NameOf(const Object* o) const { return o ? o->Name() : "nothing"; }

    std::vector<std::string> TabWalk(int steps, bool backwards, const Object* from = nullptr) {
        std::vector<std::string> seen;
        const Object* at = from;
        for (int i = 0; i < steps; ++i) {
            at = focus::NextStop(focus::Controls(nullptr), at, backwards);
            seen.push_back(NameOf(at));
        }
        return seen;
    }
    std::string Arrow(const std::string& from, int dx, int dy) {
        Object* next = focus::NextInDirection(focus::Controls(nullptr), Named(from), dx, dy);
        if (next) focus::ScrollIntoView(next);
        return NameOf(next);
    }
};

TEST_F(FocusTest, TabReadsRowsFromTheTopAndTakesARowOrAListAsOneStop) {
    using V = std::vector<std::string>;
    EXPECT_EQ(TabWalk(6, false), (V{"Menu", "Help", "Tab_1", "Item_0", "Ok", "Menu"}));
    EXPECT_EQ(TabWalk(3, true), (V{"Ok", "Item_0", "Tab_1"}));
    // From inside a group, Tab leaves it.
    EXPECT_EQ(TabWalk(1, false, Named("Tab_4")), (V{"Item_0"}));
    EXPECT_EQ(TabWalk(1, true, Named("Item_4")), (V{"Tab_1"}));
    // A group is entered on the member last focused while it shows.
    EXPECT_EQ(NameOf(focus::NextStop(focus::Controls(nullptr), Named("Help"), false, {Named("Tab_3")})),
              "Tab_3");
    EXPECT_EQ(NameOf(focus::NextStop(focus::Controls(nullptr), Named("Tab_5"), false, {Named("Item_11")})),
              "Item_0");
}

TEST_F(FocusTest, ArrowsMoveThroughTheGridScrollingItAndLeaveItAtItsEdges) {
    struct Case {
        const char* from;
        int dx, dy;
        const char* to;
    };
    const Case cases[] = {
        {"Item_0", 1, 0, "Item_1"},  {"Item_2", 1, 0, "Item_3"},  // right wraps to the next row
        {"Item_3", -1, 0, "Item_2"}, {"Item_1", 0, 1, "Item_4"},  // straight down
        {"Item_0", -1, 0, "Tab_1"},  {"Item_1", 0, -1, "Tab_3"},  // out of the list at its edges
        {"Tab_3", 0, 1, "Item_1"},   {"Tab_1", 0, -1, "Menu"},    // into it, and up to the top row
        {"Tab_2", 1, 0, "Tab_3"},    {"Tab_5", 1, 0, "nothing"},  // along the strip, to its end
        {"Menu", 0, -1, "nothing"},  {"Ok", 0, 1, "nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(Arrow(c.from, c.dx, c.dy), c.to) << c.from << " " << c.dx << c.dy;

    // Down from the second row goes to the third, scrolled out of view, and
    // scrolls it just into view (rows 120 apart, items 100 tall, 10 above the first).
    EXPECT_FLOAT_EQ(list->Offset().y, 0);
    EXPECT_EQ(Arrow("Item_4", 0, 1), "Item_7");
    EXPECT_FLOAT_EQ(list->Offset().y, 110);
    EXPECT_EQ(Arrow("Item_9", 1, 0), "Item_10");
    EXPECT_FLOAT_EQ(list->Offset().y, 230);
    EXPECT_EQ(Arrow("Item_10", 0, 1), "Ok");
    // Back up: the second row comes in at the top.
    EXPECT_EQ(Arrow("Item_0", 0, 1), "Item_3");
    EXPECT_FLOAT_EQ(list->Offset().y, 130);
}

TEST_F(FocusTest, OnlyWhatThePointerCouldPressCounts) {
    auto names = [](const Object* scope) {
        std::vector<std::string> out;
        for (const auto& c : focus::Controls(scope)) out.push_back(c.object->Name() + (c.shown ? "" : "*"));
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(Named("Tabs")), (V{"Tab_1", "Tab_2", "Tab_3", "Tab_4", "Tab_5"}));
    // Items scrolled out of the viewport still count, marked as not shown.
    EXPECT_EQ(names(Named("Content")).size(), 12u);
    EXPECT_EQ(names(Named("Content")).back(), "Item_11*");

    // A switched-off button, a hidden one and one under a cover are out.
    Named("Tab_2")->GetComponent<Button>()->interactable = false;
    Named("Tab_3")->SetActive(false);
    Object* cover = Node("Cover", Named("Tabs"), {120, 0}, {100, 80});
    cover->AddComponent<Picture>()->hitTarget = true;
    EXPECT_EQ(names(Named("Tabs")), (V{"Tab_1", "Tab_5"}));

    // A popup over everything: nothing under it counts, only its own buttons.
    Object* popup = Node("Popup", nullptr, {0, 0}, {720, 1280});
    popup->AddComponent<Picture>()->hitTarget = true;
    ButtonAt("Yes", popup, {-100, 0}, {150, 80});
    ButtonAt("No", popup, {100, 0}, {150, 80});
    EXPECT_EQ(names(nullptr), (V{"Yes", "No"}));
}

TEST_F(FocusTest, AClickPressesTheControlAsATapWould) {
    Object* item = Named("Item_4");
    world.GetInput().Click(item, focus::RectOf(item).Centre());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Item_4"}));
    Named("Ok")->GetComponent<Button>()->interactable = false;
    world.GetInput().Click(Named("Ok"), {0, 0});
    EXPECT_EQ(pressed.size(), 1u);
    // The screen rectangle: 1.5 pixels a unit, y down from the top left.
    ScreenRect ok = focus::RectOf(Named("Ok"));
    EXPECT_FLOAT_EQ(ok.left, 540 - 150);
    EXPECT_FLOAT_EQ(ok.top, 960 + 400 * 1.5f - 60);
    EXPECT_FLOAT_EQ(ok.Width(), 300);
}

}  // namespace
