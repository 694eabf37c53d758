// Both studios driven through `velumi --headless --script`, checked by the
// game's dumps and its exit code.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ScenarioTest.h"

using e2e::Outcome;
using nlohmann::json;

namespace {

// Drives the studios with scripts of taps and drags and checks the dumped state, board and object
// tree. Tests of the basic studio go through PlayBasic, which walks there from the editor before
// the test's own steps; the others call Play and spell out the way themselves. Dumps are read by
// position, so adding one to a script shifts the indexes used after it. References taken from a
// dump point into the run's result and are valid only while that result lives.
class StudioScenario : public e2e::ScenarioTest {
protected:
    // From the editor into the basic studio without saving, on a fixed seed.
    Outcome PlayBasic(const std::string& script) {
        return Play(
            "seed 5\ntap Button_IconMain\ntap ShowCharSavePopup\ntap ShowStudioSelect_NOSAVE\n"
            "tap GoStudioSelect_BASIC\n" +
            script);
    }
    // Returns a reference into the board without copying. The name must be in the dump, because a
    // const json object cannot add a missing key on lookup.
    static const json& List(const json& board, const char* name) { return board[name]; }
};

TEST_F(StudioScenario, DecorationsTextsAndTheMirrorSwitch) {
    // The switch is tapped on before the first decoration 9 and off before the second, so the four
    // decorations are 6, 6, 9 mirrored and 9 plain. The text colour is chosen before the text
    // images are placed.
    Outcome run = PlayBasic(R"(dump state
tap TabBasic_2
tap BACKGROUND_DECO_6
tap BACKGROUND_DECO_6
tap g_BgItemLRBTN
tap BACKGROUND_DECO_9
tap g_BgItemLRBTN
tap BACKGROUND_DECO_9
tap TabBasic_4
tap TEXTCOLOR_03
drag g_uiBeautyTabList_Basic_4/Content/ScrollView 0 250
tap TEXT_28
tap TEXT_29
tap TEXTCOLOR_06
dump state
dump board
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["iTapIndex"], 1);
    EXPECT_EQ(run.dumps[1]["iTapIndex"], 4);
    const json& board = run.dumps[2];
    const json& decos = List(board, "lst_CurrentBackDeco_StudioBasic");
    // An assert, because the checks below index up to element 3.
    ASSERT_EQ(decos.size(), 4u);
    // The same decoration twice: two objects at their own spots.
    EXPECT_EQ(decos[0]["iDecoIndex"], 6);
    EXPECT_EQ(decos[1]["iDecoIndex"], 6);
    EXPECT_NE(decos[0]["position"], decos[1]["position"]);
    EXPECT_EQ(decos[0]["iDecoType"], 1);
    // Decoration 9 has another type than decoration 6, so the list holds both kinds in the order
    // they were placed.
    EXPECT_EQ(decos[2]["iDecoType"], 2);
    // Only the one placed while the switch was on is mirrored.
    EXPECT_EQ(decos[0]["mirrored"], false);
    EXPECT_EQ(decos[2]["mirrored"], true);
    EXPECT_EQ(decos[3]["mirrored"], false);
    const json& texts = List(board, "lst_CurrentTextImage_StudioBasic");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]["color"], json({255, 255, 255})) << "text image 28 keeps its own colours";
    EXPECT_NE(texts[1]["color"], json({255, 255, 255})) << "text image 29 takes the text colour";
    // Four decorations and two text images make 6 children, so nothing else was put on the board.
    EXPECT_EQ(board["boardChildren"], 6);
}

TEST_F(StudioScenario, DraggingBringsToFrontAndTheTrashTakesATextBox) {
    // Three objects are placed in turn: the text box, a text image and a decoration. The first
    // drag only moves the box, while the drop ends on the trash.
    Outcome run = PlayBasic(R"(tap TabBasic_4
tap TEXT_0
tap TEXT_3
tap TabBasic_2
tap BACKGROUND_DECO_4
dump board
drag t_Panel_StudioBasicContainer/TextBox/g_TextBoxBody 40 -60
dump board
drop t_Panel_StudioBasicContainer/TextBox/g_TextBoxBody _dropZone_Trash
dump board
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    // Placed first, the box starts at the back, which gives the drag something to change.
    EXPECT_EQ(List(run.dumps[0], "lst_CurrentTextImage_StudioBasic")[0]["siblingIndex"], 0);
    const json& box = List(run.dumps[1], "lst_CurrentTextImage_StudioBasic")[0];
    EXPECT_EQ(box["siblingIndex"], 2)
        << "the dragged box comes in front of the text image and the decoration";
    // It follows the pointer from where the drag began, past the engine's drag threshold.
    EXPECT_NEAR(box["position"]["x"].get<double>(), -230 + 40, 8);
    const json& after = run.dumps[2];
    EXPECT_EQ(List(after, "lst_CurrentTextImage_StudioBasic").size(), 1u);
    // The tag shows that the box was removed and the text image kept; the size alone would not
    // tell them apart.
    EXPECT_EQ(List(after, "lst_CurrentTextImage_StudioBasic")[0]["tag"], "TextImage");
    // Three objects less the box leave 2.
    EXPECT_EQ(after["boardChildren"], 2);
}

TEST_F(StudioScenario, ClearOnTheBackgroundTabAndLeavingEmptyTheBoard) {
    // The clear button is tapped with the background tab open, so it resets the pattern only. The
    // second dump comes after leaving the studio and entering it again.
    Outcome run = PlayBasic(R"(tap TabBasic_3
tap BACKGROUND_7
tap TabBasic_2
tap BACKGROUND_DECO_2
tap TabBasic_3
tap SetClick_Trash
dump board
tap HideStudioBasic
tap ShowCharSavePopup
tap ShowStudioSelect_NOSAVE
tap GoStudioSelect_BASIC
dump board
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    const json& cleared = run.dumps[0];
    EXPECT_EQ(cleared["sprite_Pattern"], "pattern/pattern_00.png");
    EXPECT_EQ(List(cleared, "lst_CurrentBackDeco_StudioBasic").size(), 1u) << "decorations stay";
    const json& again = run.dumps[1];
    EXPECT_EQ(again["boardChildren"], 0);
    EXPECT_EQ(List(again, "lst_CurrentBackDeco_StudioBasic").size(), 0u);
}

TEST_F(StudioScenario, TheResizeHandleStopsAtItsLimitAndASecondResizeGoesOn) {
    // The body is tapped before each drag of the handle. The first drag goes far past the limit,
    // and the second shows that the handle still works after it was stopped.
    Outcome run = PlayBasic(R"(tap TabBasic_4
tap TEXT_0
tap t_Panel_StudioBasicContainer/TextBox/g_TextBoxBody
drag g_TextBoxHandle -300 0
frames 2
dump board
tap t_Panel_StudioBasicContainer/TextBox/g_TextBoxBody
drag g_TextBoxHandle 50 -30
dump board
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    const json& small = List(run.dumps[0], "lst_CurrentTextImage_StudioBasic")[0]["size"];
    // The handle stops at x = 107 from the box root; the box's left edge is at -10.
    EXPECT_NEAR(small["w"].get<double>(), 117, 0.5);
    const json& grown = List(run.dumps[1], "lst_CurrentTextImage_StudioBasic")[0]["size"];
    // The bounds of 30 and 15 lie below the 50 and 30 dragged, so the test does not depend on the
    // exact distance lost at the start of a drag.
    EXPECT_GT(grown["w"].get<double>(), small["w"].get<double>() + 30);
    EXPECT_GT(grown["h"].get<double>(), small["h"].get<double>() + 15);
}

TEST_F(StudioScenario, FrameKindsZoomAndTheClearButtonLeavesThemAlone) {
    Outcome run = Play(R"(tap Button_IconMain
tap ShowCharSavePopup
tap ShowStudioSelect_NOSAVE
tap GoStudioSelect_SPECIAL
dump state
tap TabSpecial_12
tap FRAME_02_3
dump board
tap TabSpecial_11
tap FRAME_01_13
dump board
tap SetClick_Trash
expect _uiFrameInfo_1/_image_Frame shown
dump state
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(run.dumps[0]["iTapIndex"], 11);
    // The frame from tab 12 sets the camera to 12 and the one from tab 11 sets it to 8, so
    // changing the kind of frame changes the zoom as well.
    EXPECT_EQ(run.dumps[1]["cameraSize"], 12);
    EXPECT_EQ(run.dumps[2]["cameraSize"], 8);
    EXPECT_EQ(run.dumps[3]["e_GameScene"], 2);
}

}  // namespace

TEST_F(StudioScenario, ASavedCharacterTappedInTheListIsPlacedWithItsWholeBody) {
    // The character is saved to slot 1 first, since the studio's list offers saved ones. The way
    // in without saving then adds no second character.
    Outcome run = Play(R"(tap Button_IconMain
tap ShowCharacterList
tap UICharacterListInfo_01/g_SlotCommon/ShowCharacterList_SavePopup
tap HideCharacterList
tap ShowCharSavePopup
tap ShowStudioSelect_NOSAVE
tap GoStudioSelect_BASIC
tap TabBasic_1
tap UIStudioCharacterInfo_01
dump board
dump tree
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    ASSERT_EQ(run.dumps[0]["lst_CurrentCharacter_StudioBasic"].size(), 1u);
    bool found = false;
    // The tree dump is a flat list of nodes with their paths, so the body layer is found by
    // searching for part of its path.
    for (const json& o : run.dumps[1]) {
        // A node without a path reads as empty and is skipped.
        const std::string path = o.value("path", "");
        if (path.find("t_Panel_StudioBasicContainer/CopyChar/sprite_BodySkin") == std::string::npos) continue;
        found = true;
        EXPECT_GT(o["size"]["w"].get<double>(), 0) << path;
        EXPECT_GT(o["size"]["h"].get<double>(), 0) << path;
    }
    // Without this the test would pass when no node matched, because the size checks would not run
    // at all.
    EXPECT_TRUE(found) << "the copy's body layer is on the board";
}
