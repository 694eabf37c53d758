// Keyboard play through the real game: every step of these scripts is a key.

#include <algorithm>

#include "e2e/ScenarioTest.h"

using e2e::Outcome;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Plays the game from the keyboard and checks the JSON it prints. A test hands a script to Play or
// PlayFromIntro, which runs the binary and returns its exit code, its error lines and one parsed
// entry per dump command, in script order. The checks then address those entries by position, so a
// dump added to or taken from a script shifts the indexes after it. The exit code and the number
// of dumps are asserted first, which keeps the later indexing in range.
class KeysScenario : public e2e::ScenarioTest {
protected:
    // Passing the error code makes a missing folder give an empty list instead of an exception, so
    // a run that wrote no picture fails on the count.
    std::vector<fs::path> Pictures() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(File("pictures") / "Velumi", ec)) out.push_back(e.path());
        return out;
    }
    // With nothing focused the dump holds null, and get<std::string>() would throw on that; the
    // empty string lets the comparison fail normally.
    static std::string Focused(const json& focus) {
        return focus["focused"].is_null() ? "" : focus["focused"].get<std::string>();
    }
};

TEST_F(KeysScenario, FromTheIntroToAStudioPictureWithoutTheMouse) {
    // The wait comes first because the intro keeps its start button hidden for about a second and
    // a half; a tab pressed earlier would have no StartGame to land on.
    Outcome run = PlayFromIntro(R"(screen 720 1280
wait 2
key tab
dump focus
key enter
frames 2
# The front hair tab, its item list (past the colour chips), the third hair.
key 7
key tab 2
key right 3
dump focus
key enter
key ctrl+s
expect g_CaptureNotice shown
# The notice lies over the top bar until it goes.
wait 3.5
expect g_CaptureNotice hidden
# Round to the top bar, its main list, the studio button.
key tab
key enter
key tab 2
dump focus
key enter
dump focus
key enter
dump focus
key enter
dump state
key ctrl+p
wait 1
settle
dump slots
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 7u);
    EXPECT_EQ(Focused(run.dumps[0]), "Canvas/StartGame");
    EXPECT_TRUE(run.dumps[0]["ring"].get<bool>());
    // Key 7 opens the tab with index 6, hence the _6 in the path, and three presses of right end
    // on FRONT_HAIR_3.
    EXPECT_EQ(Focused(run.dumps[1]),
              "Canvas/g_Panel_Bttom_DecoView/g_uiBeautyTabList_6/ScrollView/_uiPartList_6/FRONT_HAIR_3");
    EXPECT_EQ(Focused(run.dumps[2]),
              "Canvas/g_Panel_TopMainMenu/g_TopMainList/Image_MainList/ShowCharSavePopup");
    // A popup takes the focus, on its answer rather than its close button.
    EXPECT_EQ(Focused(run.dumps[3]), "Canvas/g_CharacterSavePopup/Panel/ShowStudioSelect_SAVE");
    EXPECT_EQ(run.dumps[3]["scope"], "Canvas/g_CharacterSavePopup");
    EXPECT_EQ(Focused(run.dumps[4]), "Canvas/g_uiStudioSelect/Panel/GoStudioSelect_BASIC");
    EXPECT_EQ(run.dumps[5]["e_GameScene"], 1);

    // Ctrl+S kept the dressed character in slot 1, "Move after saving" in slot 2.
    const json& slots = run.dumps[6];
    // Both slots must hold the same parts, since nothing is changed between the two saves.
    for (int slot : {1, 2}) {
        EXPECT_EQ(slots["m_iCharacterSaveSlot"][slot], 1) << slot;
        EXPECT_EQ(slots["m_PartsBaseSave"][slot], "0,1,1,1,1,2,3,0,0,0,0,0,0,0,0,0") << slot;
    }
    // An empty third slot shows that the two saves took one slot each.
    EXPECT_EQ(slots["m_iCharacterSaveSlot"][3], 0);
    EXPECT_EQ(Pictures().size(), 1u);
}

// The keys run in one game, so each case starts from the tab the one before it left. Shift+9 finds
// no tab beyond index 17 and stays there, equals steps on and wraps from 17 to 0, and the two
// minus presses wrap back to 17 and then reach 16.
TEST_F(KeysScenario, NumberKeysPickTheEditorTabs) {
    // Each key, then the tab it leaves shown (iTapIndex is the tab number less one).
    const std::pair<const char*, int> cases[] = {
        {"3", 2},        {"9", 8},      {"0", 9},      {"shift+1", 10}, {"shift+8", 17},
        {"shift+9", 17}, {"equals", 0}, {"minus", 17}, {"minus", 16},
    };
    std::string script;
    // One dump follows each key, so dump i belongs to case i.
    for (const auto& [key, tab] : cases) script += std::string("key ") + key + "\ndump state\n";
    Outcome run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(run.dumps[i]["iTapIndex"], cases[i].second) << cases[i].first;
}

TEST_F(KeysScenario, AnOpenPopupKeepsTheFocusAndTheShortcuts) {
    Outcome run = Play(R"(key 7
key tab
dump focus
# The back key opens the quit question: the keys stay inside it.
key escape
expect g_GameExitPopup shown
dump focus
key tab 5
dump focus
key 3
key ctrl+s
dump state
dump slots
key escape
expect g_GameExitPopup hidden
dump focus
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 6u);
    const std::string before = Focused(run.dumps[0]);
    EXPECT_NE(before.find("g_HairColorChip/HAIRCOLOR_01"), std::string::npos) << before;
    // One dump is taken as the popup opens and one after five tabs. The rfind from position 0 is a
    // prefix test: the focus must lie below the popup, not merely mention it.
    for (int i : {1, 2}) {
        EXPECT_EQ(run.dumps[i]["scope"], "Canvas/g_GameExitPopup");
        EXPECT_EQ(Focused(run.dumps[i]).rfind("Canvas/g_GameExitPopup/", 0), 0u) << Focused(run.dumps[i]);
    }
    // Key 3 would have given index 2; the 6 left by key 7 shows that the popup held it back.
    EXPECT_EQ(run.dumps[3]["iTapIndex"], 6);
    EXPECT_EQ(run.dumps[4]["m_iCharacterSaveSlot"][1], 0);
    // Closed: the focus is back where it was.
    EXPECT_EQ(Focused(run.dumps[5]), before);
    EXPECT_TRUE(run.dumps[5]["scope"].is_null());
}

TEST_F(KeysScenario, CtrlSWithEverySlotFullShowsTheNoticeAndSavesNothing) {
    // The first forty presses fill slots 1 to 40 without the popup; the forty-first finds none
    // free and brings it up.
    Outcome run = Play(R"(key ctrl+s 40
expect g_CharacterSlotFullPopup hidden
key ctrl+s
expect g_CharacterSlotFullPopup shown
dump focus
key enter
expect g_CharacterSlotFullPopup hidden
dump slots
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["scope"], "Canvas/g_CharacterSlotFullPopup");
    for (int slot = 1; slot <= 40; ++slot) EXPECT_EQ(run.dumps[1]["m_iCharacterSaveSlot"][slot], 1) << slot;
}

// A placed text moved, thrown away and brought back with keys alone.
TEST_F(KeysScenario, BoardObjectsMoveAndGoByKeysEachKeyOneUndoStep) {
    // Taps only set the scene here, a board with one text on it; the keys under test start at
    // shift+tab.
    Outcome run = Play(R"(tap Button_IconMain
tap ShowCharSavePopup
tap ShowStudioSelect_SAVE
tap GoStudioSelect_BASIC
tap TabBasic_4
tap TEXT_3
dump board
# The first key lands past the close button; before it lie the board's objects, the last drawn first.
key shift+tab 2
dump focus
key right 2
key shift+down
dump board
key ctrl+z
dump board
key delete
dump board
key ctrl+z
dump board
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 6u);
    // Returns a copy of the list, so positions taken from it below are stored by value; a
    // reference into the temporary would dangle.
    auto text = [&](size_t i) { return run.dumps[i]["lst_CurrentTextImage_StudioBasic"]; };
    ASSERT_EQ(text(0).size(), 1u);
    EXPECT_NE(Focused(run.dumps[1]).find("TextImage"), std::string::npos) << Focused(run.dumps[1]);
    EXPECT_EQ(run.dumps[1]["ring"], true);
    const json placed = text(0)[0]["position"];
    const json moved = text(2)[0]["position"];
    // Two presses of right move the text by 20, so 10 each, while one shift+down lowers y by 50.
    EXPECT_FLOAT_EQ(moved["x"].get<float>(), placed["x"].get<float>() + 20);
    EXPECT_FLOAT_EQ(moved["y"].get<float>(), placed["y"].get<float>() - 50);
    // One undo takes back the last press only.
    EXPECT_FLOAT_EQ(text(3)[0]["position"]["y"].get<float>(), placed["y"].get<float>());
    // x keeps its moved value while y goes back, so the undo took the shift+down and left the
    // presses of right alone.
    EXPECT_FLOAT_EQ(text(3)[0]["position"]["x"].get<float>(), moved["x"].get<float>());
    EXPECT_TRUE(text(4).empty());
    EXPECT_EQ(run.dumps[4]["boardChildren"], 0);
    // Undoing the delete must restore the whole entry as it stood just before, with x still moved,
    // not only its position.
    EXPECT_EQ(text(5), text(3));
}

}  // namespace
