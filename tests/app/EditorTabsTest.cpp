/*
 * Drives the editor's tab switching and checks that one of eighteen lists is shown with its mark,
 * that the extra pickers follow the tab, and that the trash zone gets the tab's index. The fixture
 * creates the objects by hand in one batch and wires them into the UIManager. The tests pass
 * one-based tab numbers to SetBeautyList and read the zero-based result back from the active
 * flags. The last test goes through world steps instead, because the back key is input.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/Sound_EffectManager.h"
#include "app/TabButton.h"
#include "app/UIManager.h"
#include "engine/AudioClip.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "studio/DropZone_Trash.h"

using engine::Object;

namespace {

struct Tabs : ::testing::Test {
    engine::World world;
    UIManager* screens = nullptr;
    DropZone_Trash* trash = nullptr;
    TabButton* firstTab = nullptr;

    void SetUp() override {
        world.BeginBatch();
        screens = Object::Create("UIManager")->AddComponent<UIManager>();
        trash = Object::Create("Trash")->AddComponent<DropZone_Trash>();
        screens->_dropZone_Trash = trash;
        screens->g_HairColorChip = Object::Create("hair");
        screens->g_LensColorChip = Object::Create("lens");
        screens->g_ClothTopDepthBTN = Object::Create("depth");
        screens->g_LensSelectBTN = Object::Create("select");
        for (size_t i = 0; i < 18; ++i) {
            screens->g_uiBeautyTabList[i] = Object::Create("list");
            screens->g_uiBeautyTabSelectButton[i] = Object::Create("mark");
        }
        firstTab = Object::Create("Tab_1")->AddComponent<TabButton>();
        firstTab->iTabNumber = 1;
        world.EndBatch();
    }

    std::set<std::string> ShownExtras() const {
        std::set<std::string> out;
        for (auto* r : {&screens->g_HairColorChip, &screens->g_LensColorChip, &screens->g_ClothTopDepthBTN,
                        &screens->g_LensSelectBTN})
            if (r->Get()->ActiveSelf()) out.insert(r->Get()->Name());
        return out;
    }
    // Gives the shown list's index only when exactly one is active; none or several give -1. A
    // list whose mark disagrees is reported with its index, and the count goes on.
    int ShownLists() const {
        int shown = 0, index = -1;
        for (int i = 0; i < 18; ++i) {
            bool list = screens->g_uiBeautyTabList[static_cast<size_t>(i)].Get()->ActiveSelf();
            bool mark = screens->g_uiBeautyTabSelectButton[static_cast<size_t>(i)].Get()->ActiveSelf();
            EXPECT_EQ(list, mark) << i;
            if (list) ++shown, index = i;
        }
        return shown == 1 ? index : -1;
    }
};

}  // namespace

TEST_F(Tabs, TheEditorOpensOnItsFirstTab) {
    // No call is made after SetUp, so the first tab has to be open by the time EndBatch returns.
    EXPECT_EQ(ShownLists(), 0);
    EXPECT_EQ(trash->iTapIndex, 0);
    EXPECT_TRUE(ShownExtras().empty());
}

TEST_F(Tabs, EachTabShowsItsListAndThePickersThatBelongToIt) {
    const std::set<std::string> none, depth{"depth"}, hair{"hair"}, lens{"lens", "select"};
    for (int n = 1; n <= 18; ++n) {
        // Going up in order also checks that the last tab's pickers are put away: from 8 to 9,
        // hair has to go as depth appears, and at 12 depth has to go.
        screens->SetBeautyList(n);
        const std::set<std::string>& expected = n >= 9 && n <= 11  ? depth
                                                : n == 7 || n == 8 ? hair
                                                : n == 3           ? lens
                                                                   : none;
        EXPECT_EQ(ShownExtras(), expected) << "tab " << n;
        EXPECT_EQ(ShownLists(), n - 1) << "tab " << n;
        EXPECT_EQ(trash->iTapIndex, n - 1);
    }
}

TEST_F(Tabs, ATabThatDoesNotExistChangesNothing) {
    // Tab 3 is chosen so that a fall back to the first tab, index 0, would be noticed.
    screens->SetBeautyList(3);
    for (int n : {0, 19, -11}) {
        screens->SetBeautyList(n);
        EXPECT_EQ(ShownLists(), 2);
        EXPECT_EQ(trash->iTapIndex, 2);
    }
}

TEST_F(Tabs, TheBackKeyTogglesTheQuitPopup) {
    Object* popup = Object::Create("g_GameExitPopup");
    popup->SetActive(false);
    screens->g_GameExitPopup = popup;
    for (bool expected : {true, false, true}) {
        // The key is down for one step and up for the next, so each pass is a new press.
        world.SetBackKey(true);
        world.Step();
        world.SetBackKey(false);
        world.Step();
        EXPECT_EQ(popup->ActiveSelf(), expected);
    }
}
