// The editor driven through `velumi --headless --script`, checked by what the
// game writes out: its dumps, its exit code and error line, and its pictures.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ScenarioTest.h"
#include "engine/Math.h"
#include "engine/SqliteStore.h"

namespace fs = std::filesystem;
using e2e::Outcome;
using e2e::ReadAll;
using nlohmann::json;

namespace {

class EditorScenario : public e2e::ScenarioTest {
protected:
    // An empty string stands for both a layer that is missing from the tree and one whose picture
    // is not text, so a comparison with a file name fails instead of throwing.
    static std::string Picture(const json& tree, const std::string& layer) {
        const json* n = Node(tree, "t_Character/" + layer);
        return n && (*n)["picture"].is_string() ? (*n)["picture"].get<std::string>() : "";
    }
    // Place among the character's layers; the lower number lies underneath. A missing layer gives
    // -1.
    static int Sibling(const json& tree, const std::string& layer) {
        const json* n = Node(tree, "t_Character/" + layer);
        return n ? (*n)["siblingIndex"].get<int>() : -1;
    }
};

TEST_F(EditorScenario, TappingItemsDressesTheCharacter) {
    Outcome run = Play(R"(frames 2
shot {dir}/before.png
dump state
tap Tab_9
tap CLOTH_TOP_5
tap Tab_17
tap ACC_5
tap ACC_7
dump state
dump tree
shot {dir}/after.png
tap ACC_5
dump state
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Dumps are numbered in script order: 0 and 1 are states, 2 the tree, 3 the state after the
    // last tap.
    ASSERT_EQ(run.dumps.size(), 4u);
    const json& start = run.dumps[0];
    EXPECT_EQ(start["m_iCurrentBasePartsIndex"], json({0, 1, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(start["m_iCurrentHairColor"], 3);
    EXPECT_EQ(start["m_iCurrentLensColor"], json({2, 2}));

    const json& dressed = run.dumps[1];
    // The tap on CLOTH_TOP_5 turns element 8 from 0 into 5; accessories are kept apart, as a list,
    // since several are worn at once.
    EXPECT_EQ(dressed["m_iCurrentBasePartsIndex"][8], 5);
    EXPECT_EQ(dressed["lst_iCurrentAccPartsIndex"], json({5, 7}));
    const json& tree = run.dumps[2];
    EXPECT_EQ(Picture(tree, "sprite_ClothTop"), "cloth/top_005.png");
    EXPECT_TRUE(Shown(tree, "t_Character/sprite_ClothTop"));
    // ACC_5 keeps the worn mark after losing the selection mark to ACC_7.
    EXPECT_TRUE(Shown(tree, "ACC_5/g_ButtonEquipCheck"));
    EXPECT_TRUE(Shown(tree, "ACC_7/g_ButtonSelect"));
    EXPECT_FALSE(Shown(tree, "ACC_5/g_ButtonSelect")) << "the selection mark follows the last tap";
    EXPECT_NE(ReadAll(File("before.png")), ReadAll(File("after.png")));

    // A second tap takes the accessory off; the other stays on.
    EXPECT_EQ(run.dumps[3]["lst_iCurrentAccPartsIndex"], json({7}));
}

TEST_F(EditorScenario, HairColourChipsRecolourTheHair) {
    // Items are chosen first and the colour after, so the tap on HAIRCOLOR_07 has to repaint hair
    // already worn, front and back, though the back hair tab is the one open.
    Outcome run = Play(R"(tap Tab_7
expect g_HairColorChip shown
expect g_LensColorChip hidden
tap FRONT_HAIR_12
tap Tab_8
tap BACK_HAIR_9
shot {dir}/colour3.png
dump tree
tap HAIRCOLOR_07
dump tree
dump state
shot {dir}/colour7.png
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    // Picture names carry colour, then item: item 12 in the starting colour 3 is front_c03_12, and
    // after the chip front_c07_12.
    EXPECT_EQ(Picture(run.dumps[0], "sprite_FrontHair"), "hair/front_c03_12.png");
    EXPECT_EQ(Picture(run.dumps[1], "sprite_FrontHair"), "hair/front_c07_12.png");
    EXPECT_EQ(Picture(run.dumps[1], "sprite_BackHair"), "hair/back_c07_09.png");
    EXPECT_EQ(run.dumps[2]["m_iCurrentHairColor"], 7);
    EXPECT_NE(ReadAll(File("colour3.png")), ReadAll(File("colour7.png")));
}

TEST_F(EditorScenario, LensSelectButtonCyclesWhichLensTheChipsChange) {
    // The button steps through 0, 1, 2 and back to 0. Starting from {2, 2}, colour 5 under 1
    // changes the first lens to give {5, 2}, colour 9 under 2 the second to give {5, 9}, and
    // colour 16 under 0 both to give {16, 16}.
    Outcome run = Play(R"(tap Tab_3
expect g_LensSelectBTN shown
expect g_LensSelectButtonImage_0 shown
tap g_LensSelectBTN
expect g_LensSelectButtonImage_1 shown
expect g_LensSelectButtonImage_0 hidden
tap LENSCOLOR_05
dump state
tap g_LensSelectBTN
expect g_LensSelectButtonImage_2 shown
tap LENSCOLOR_09
dump state
tap g_LensSelectBTN
expect g_LensSelectButtonImage_0 shown
expect g_LensSelectButtonImage_2 hidden
tap LENSCOLOR_16
dump state
tap Tab_1
expect g_LensSelectBTN hidden
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["m_iCurrentLensSelectNum"], 1);
    EXPECT_EQ(run.dumps[0]["m_iCurrentLensColor"], json({5, 2}));
    EXPECT_EQ(run.dumps[1]["m_iCurrentLensSelectNum"], 2);
    EXPECT_EQ(run.dumps[1]["m_iCurrentLensColor"], json({5, 9}));
    EXPECT_EQ(run.dumps[2]["m_iCurrentLensSelectNum"], 0);
    EXPECT_EQ(run.dumps[2]["m_iCurrentLensColor"], json({16, 16}));
}

TEST_F(EditorScenario, TopDepthButtonPutsTheTopUnderThePantsAndBack) {
    // The first press happens on Tab_9 and the second on Tab_11, so the state must hold across a
    // change of tab.
    Outcome run = Play(R"(tap Tab_1
expect g_ClothTopDepthBTN hidden
tap Tab_10
expect g_ClothTopDepthBTN shown
tap CLOTH_PANTS_3
tap Tab_9
tap CLOTH_TOP_4
dump tree
tap g_ClothTopDepthBTN
dump tree
dump state
tap Tab_11
tap g_ClothTopDepthBTN
dump tree
dump state
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 5u);
    const json& start = run.dumps[0];
    ASSERT_GT(Sibling(start, "sprite_ClothTop"), Sibling(start, "sprite_ClothSkirt"));
    EXPECT_LT(Sibling(run.dumps[1], "sprite_ClothTop"), Sibling(run.dumps[1], "sprite_ClothPants"));
    EXPECT_EQ(run.dumps[2]["iClothTopDepthState"], 1);
    // After two presses each of the four layers must be back at its exact place, not merely in the
    // right order, so repeated presses do not shift them.
    for (const char* layer :
         {"sprite_ClothTop", "sprite_ClothPants", "sprite_ClothSkirt", "sprite_ClothOnepiece"})
        EXPECT_EQ(Sibling(run.dumps[3], layer), Sibling(start, layer)) << layer;
    EXPECT_EQ(run.dumps[4]["iClothTopDepthState"], 0);
}

TEST_F(EditorScenario, TheEditorCharacterBlinksWithinFourSeconds) {
    // A blink frame is short, so the window is sampled by a dump after every single frame. The
    // first dump must still show the open eye.
    std::string script = "wait 3.9\n";
    for (int i = 0; i < 23; ++i) script += "frames 1\ndump tree\n";  // up to about 4.4 s
    Outcome run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 23u);
    EXPECT_EQ(Picture(run.dumps.front(), "sprite_EyeLine"), "eyeline/eyeline_01_0.png");
    // Once set it stays set: either of the two blink frames, in any one dump, is enough.
    bool closed = false;
    for (const json& tree : run.dumps) {
        std::string frame = Picture(tree, "sprite_EyeLine");
        closed = closed || frame == "eyeline/eyeline_01_1.png" || frame == "eyeline/eyeline_01_2.png";
    }
    EXPECT_TRUE(closed) << "no blink frame between 3.9 s and 4.4 s";
}

TEST_F(EditorScenario, SpecialItemsAreOfferedOnlyOnceOwned) {
    std::string store = File("owned.db").string();
    {
        // The inner scope closes the store before the game opens the same file.
        engine::SqliteStore s(store);
        s.SetInt("SPECIAL_TOP_110", 1);
    }
    // PlayFromIntro, because "store" has to come ahead of "start", which Play puts in front of a
    // script.
    Outcome run = PlayFromIntro("store " + store + R"(
start
tap Tab_9
expect CLOTH_TOP_99 shown
expect CLOTH_TOP_100 hidden
expect CLOTH_TOP_110 shown
tap Tab_7
expect FRONT_HAIR_54 hidden
expect FRONT_HAIR_53 shown
)");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

// The shown buttons of a list, in item order, must fill the grid's cells one
// after another: a hidden special item leaves no hole.
static void ExpectNoHoles(const json& tree, const std::string& prefix) {
    std::vector<std::pair<int, engine::Vec2>> shown;
    for (const auto& node : tree) {
        const std::string& p = node["path"].get_ref<const std::string&>();
        // Without a slash this is npos, and npos + 1 wraps to 0, so the whole path is taken as the
        // name.
        size_t at = p.rfind('/');
        std::string name = p.substr(at + 1);
        // What follows the prefix must be all digits: CLOTH_TOP_110 is taken, while a child such
        // as g_ButtonSelect or a name with further text is passed over.
        if (name.rfind(prefix, 0) != 0 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        shown.push_back({std::stoi(name.substr(prefix.size())),
                         {node["position"]["x"].get<float>(), node["position"]["y"].get<float>()}});
    }
    // Sorted as numbers, so that 9 comes before 10 and the order of the dump does not matter.
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Eight buttons at least, so that the second row of six columns is reached; it also covers the
    // two elements read next.
    ASSERT_GT(shown.size(), 7u) << prefix;
    const engine::Vec2 first = shown[0].second;
    // The gap between the first two cells serves for the rows too, so the cells are taken to be
    // square.
    const float pitch = shown[1].second.x - first.x;
    ASSERT_GT(pitch, 0) << prefix;
    for (size_t k = 0; k < shown.size(); ++k) {
        // With k = 7 the column is 1 and the row 1: one pitch right of the first cell and one
        // below it, since y falls as rows go down.
        float col = static_cast<float>(k % 6), row = static_cast<float>(k / 6);
        EXPECT_NEAR(shown[k].second.x, first.x + col * pitch, 0.5f) << prefix << shown[k].first;
        EXPECT_NEAR(shown[k].second.y, first.y - row * pitch, 0.5f) << prefix << shown[k].first;
    }
}

TEST_F(EditorScenario, ListsFlowWithoutHolesAndAWonItemTakesItsPlace) {
    std::string store = File("owned.db").string();
    {
        engine::SqliteStore s(store);
        s.SetInt("SPECIAL_TOP_110", 1);
    }
    Outcome run = PlayFromIntro("store " + store + R"(
start
tap Tab_9
dump tree
tap Tab_17
dump tree
tap Tab_1
dump tree
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    ExpectNoHoles(run.dumps[0], "CLOTH_TOP_");
    ExpectNoHoles(run.dumps[1], "ACC_");
    // Item 110 sits right after 109; 100 takes no cell.
    const json* won = Node(run.dumps[0], "CLOTH_TOP_110");
    const json* before = Node(run.dumps[0], "CLOTH_TOP_109");
    ASSERT_TRUE(won && before);
    EXPECT_FALSE(Node(run.dumps[0], "CLOTH_TOP_100"));
    // The accessory list starts in the first cell, where the skin list does.
    const json* acc = Node(run.dumps[1], "ACC_1");
    const json* skin = Node(run.dumps[2], "BODY_SKIN_0");
    ASSERT_TRUE(acc && skin);
    EXPECT_NEAR((*acc)["position"]["x"].get<float>(), (*skin)["position"]["x"].get<float>(), 0.5f);
    // The accessory tab has no chip strip, so its list starts higher up.
    EXPECT_GT((*acc)["position"]["y"].get<float>(), (*skin)["position"]["y"].get<float>() - 0.5f);
}

TEST_F(EditorScenario, WornItemsAreMarkedFromTheStart) {
    // The marks follow the starting parts: elements 0 to 6 are 0, 1, 1, 1, 1, 2, 0, and tabs 1 to
    // 7 show them in that order, so Tab_6 marks MAKEUP_2.
    Outcome run = Play(R"(tap Tab_1
expect BODY_SKIN_0/g_ButtonSelect shown
expect BODY_SKIN_1/g_ButtonSelect hidden
tap Tab_2
expect EYELINE_1/g_ButtonSelect shown
tap Tab_3
expect LENS_1/g_ButtonSelect shown
tap Tab_4
expect BROW_1/g_ButtonSelect shown
tap Tab_5
expect MOUTH_1/g_ButtonSelect shown
tap Tab_6
expect MAKEUP_2/g_ButtonSelect shown
expect MAKEUP_1/g_ButtonSelect hidden
tap Tab_7
expect FRONT_HAIR_0/g_ButtonSelect shown
)");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST_F(EditorScenario, HairAndLensButtonsShowTheChosenColour) {
    Outcome run = Play(R"(tap Tab_8
dump tree
tap HAIRCOLOR_09
dump tree
tap Tab_3
tap LENSCOLOR_05
dump tree
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    auto picture = [](const json& tree, const std::string& button) {
        const json* n = Node(tree, button + "/g_ItemImage");
        return n ? (*n)["picture"].get<std::string>() : "";
    };
    EXPECT_EQ(picture(run.dumps[0], "BACK_HAIR_3"), "hair/back_c03_03.png");
    EXPECT_EQ(picture(run.dumps[1], "BACK_HAIR_3"), "hair/back_c09_03.png");
    EXPECT_NE(picture(run.dumps[2], "LENS_3").find("05"), std::string::npos)
        << picture(run.dumps[2], "LENS_3");
}

// The chips of the current colours and the top-depth button's state picture
// follow the character whatever changed it: a tap, the lens selection, a
// reset, a character loaded from its slot.
TEST_F(EditorScenario, ColourChipsAndTheTopDepthButtonShowTheCurrentState) {
    const std::string hair = "HAIRCOLOR_{:02}/g_ButtonSelect", lens = "LENSCOLOR_{:02}/g_ButtonSelect";
    // Writes expect lines for both sides, because a chip that should have lost its mark matters as
    // much as the one that gained it. The formats arrive at run time, hence fmt::runtime.
    auto marks = [](const std::string& chip, std::initializer_list<int> shown,
                    std::initializer_list<int> hidden) {
        std::string lines;
        for (int c : shown) lines += "expect " + fmt::format(fmt::runtime(chip), c) + " shown\n";
        for (int c : hidden) lines += "expect " + fmt::format(fmt::runtime(chip), c) + " hidden\n";
        return lines;
    };
    const std::string depth0 =
        "expect g_ClothTopDepthButtonImage_0 shown\nexpect g_ClothTopDepthButtonImage_1 hidden\n";
    const std::string depth1 =
        "expect g_ClothTopDepthButtonImage_1 shown\nexpect g_ClothTopDepthButtonImage_0 hidden\n";
    // Both lenses start at 2. Setting the left to 5 gives {5, 2}: the left selection marks 5, the
    // right marks 2, and both together mark 2 and 5. The reset returns hair 3, lens 2 and depth 0,
    // so when loading slot 1 brings back hair 7, lenses 2 and 5 and depth 1, they must have come
    // from the saved character.
    std::string script = "tap Tab_7\n" + marks(hair, {3}, {7}) + "tap HAIRCOLOR_07\n" +
                         marks(hair, {7}, {3}) + "tap Tab_3\n" + marks(lens, {2}, {1, 5}) +
                         // Left lens only: its colour is marked, the right one's is not.
                         "tap g_LensSelectBTN\ntap LENSCOLOR_05\n" + marks(lens, {5}, {2}) +
                         "tap g_LensSelectBTN\n" + marks(lens, {2}, {5}) +
                         // Both lenses again: both colours are the ones a tap replaces.
                         "tap g_LensSelectBTN\n" + marks(lens, {2, 5}, {1}) + "tap Tab_9\n" + depth0 +
                         "tap g_ClothTopDepthBTN\n" + depth1 +
                         // Keep this character in slot 1, reset, and load it back.
                         "tap Button_IconMain\ntap ShowCharacterList\n"
                         "tap UICharacterListInfo_01/g_SlotCommon/ShowCharacterList_SavePopup\n"
                         "tap HideCharacterList\ntap Button_IconMain\n"
                         "tap Button_IconMenu\ntap ShowCharResetPopup\ntap SetCharacterPartsReset\n" +
                         depth0 + "tap Tab_7\n" + marks(hair, {3}, {7}) + "tap Tab_3\n" +
                         marks(lens, {2}, {5}) +
                         "tap Button_IconMain\ntap ShowCharacterList\n"
                         "tap UICharacterListInfo_01/g_SlotCommon/ShowCharacterList_LoadPopup\n"
                         "tap g_CharacterListLoadPopup/Panel/ShowCharacterList_Load\n" +
                         marks(lens, {2, 5}, {3}) + "tap Tab_8\n" + marks(hair, {7}, {3}) + "tap Tab_10\n" +
                         depth1 + "dump state\n";
    Outcome run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["m_iCurrentLensColor"], json({5, 2}));
    EXPECT_EQ(run.dumps[0]["iClothTopDepthState"], 1);
}

// A wide screen stands the character beside the tabs and lists, drawn larger;
// from the start or when the screen turns, and back to upright as it was.
TEST_F(EditorScenario, AWideScreenLaysTheEditorOutSideBySide) {
    const std::string wide = "{dir}/wide.png", turned = "{dir}/turned.png";
    // A frame is run after each turn so that the new layout is in place when it is dumped. Dumps
    // 0, 1 and 2 are the wide start, upright, and wide again; 3 is the state.
    Outcome run = PlayFromIntro(R"(screen 1200 700
start
dump tree
shot {dir}/wide.png
screen 720 1280
frames 1
dump tree
screen 1200 700
frames 1
dump tree
shot {dir}/turned.png
tap Tab_7
tap FRONT_HAIR_12
expect FRONT_HAIR_12/g_ButtonSelect shown
tap Button_IconMenu
tap ShowCharResetPopup
expect g_CharacterResetPopup shown
dump state
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 4u);
    auto at = [](const json& tree, const std::string& path) {
        const json* n = Node(tree, path);
        return n ? engine::Vec2{(*n)["position"]["x"].get<float>(), (*n)["position"]["y"].get<float>()}
                 : engine::Vec2{-99999, -99999};
    };
    auto scale = [](const json& tree, const std::string& path) {
        const json* n = Node(tree, path);
        // A missing node gives 0, which cannot pass the larger-than-upright checks.
        return n ? (*n)["scale"]["x"].get<float>() : 0.0f;
    };
    const json& side = run.dumps[0];
    const json& upright = run.dumps[1];
    // The character on the left, the tabs on the right, both larger than upright.
    EXPECT_LT(at(side, "t_Character/sprite_BodySkin").x, -300);
    EXPECT_GT(at(side, "Tab_1").x, at(side, "t_Character/sprite_BodySkin").x + 500);
    EXPECT_GT(scale(side, "Tab_1"), 1.5f * scale(upright, "Tab_1"));
    EXPECT_GT(scale(side, "t_Character/sprite_BodySkin"),
              1.5f * scale(upright, "t_Character/sprite_BodySkin"));
    // The menu button keeps to the right end of the widened bar.
    EXPECT_GT(at(side, "Button_IconMenu").x, 1000);
    // Upright again, the editor is where it always is.
    EXPECT_NEAR(at(upright, "t_Character/sprite_BodySkin").x, 0, 0.01f);
    EXPECT_NEAR(at(upright, "Button_IconMenu").x, 318, 0.01f);
    // Turned back to wide it is laid out as it was from the start, and draws the same.
    for (const char* path :
         {"t_Character/sprite_BodySkin", "Tab_1", "Tab_18", "BODY_SKIN_5", "Button_IconMenu"}) {
        EXPECT_NEAR(at(run.dumps[2], path).x, at(side, path).x, 0.01f) << path;
        EXPECT_NEAR(at(run.dumps[2], path).y, at(side, path).y, 0.01f) << path;
    }
    // Byte for byte the same picture, which also covers what the five positions do not.
    EXPECT_EQ(ReadAll(File("wide.png")), ReadAll(File("turned.png")));
    // FRONT_HAIR_12 was tapped in the turned layout, so taps reach the buttons where they now
    // stand.
    EXPECT_EQ(run.dumps[3]["m_iCurrentBasePartsIndex"][6], 12);
}

// Tab names and the quit note are rows of the text table: they follow the language.
TEST_F(EditorScenario, TabNamesAndTheQuitNoteFollowTheLanguage) {
    Outcome run = PlayFromIntro(R"(language Korean
start
hold-back 12
expect g_GameExitPopup/Panel/Note shown
dump options
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    // Rows of the text table, each with the different texts its labels show. Comparing with a set
    // of one demands that all labels of a row agree; a row without labels gives an empty set and
    // fails.
    std::map<int, std::set<std::string>> texts;
    for (const json& label : run.dumps[0]["labels"]) texts[label["index"].get<int>()].insert(label["text"]);
    // Tab names start at row 34, so Tab_7 is 34 + 6 = 40 and Tab_17 is 34 + 16 = 50.
    EXPECT_EQ(texts[34 + 6], std::set<std::string>{"앞머리"});
    EXPECT_EQ(texts[34 + 16], std::set<std::string>{"액세서리"});
    EXPECT_EQ(texts[52], std::set<std::string>{"저장하지 않으면\n캐릭터가 사라집니다."});
}

TEST_F(EditorScenario, AFailingLineStopsTheScriptWithItsNumber) {
    Outcome run = Play(R"(tap Tab_3
# the hair colour chips belong to the hair tabs
tap HAIRCOLOR_02
dump state
)");
    EXPECT_NE(run.exitCode, 0);
    // The screen and start lines come first.
    EXPECT_NE(run.errors.find("line 5:"), std::string::npos) << run.errors;
    EXPECT_TRUE(run.dumps.empty());
}

TEST_F(EditorScenario, TheHeadlessDemoWritesItsPictureIntoThePicturesFolder) {
    Outcome run = Play("", {"--frames", "200"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    fs::path picture = File("pictures") / "Velumi" / "velumi-demo.png";
    EXPECT_TRUE(fs::exists(picture));
    EXPECT_GT(fs::file_size(picture), 1000u);
    // A second run keeps the first picture and writes its own.
    auto before = fs::file_size(picture);
    Outcome again = Play("", {"--frames", "20"});
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(fs::file_size(picture), before);
    EXPECT_TRUE(fs::exists(File("pictures") / "Velumi" / "velumi-demo-2.png"));
}

// What the command line is given from outside: each case must end, with the
// exit code and the line that says why.
TEST_F(EditorScenario, BadCommandLinesEndWithTheirReason) {
    // Opening a pipe for writing would wait for a reader, so a run that did not refuse it would
    // hang.
    ASSERT_EQ(mkfifo(File("pipe.png").c_str(), 0644), 0);
    fs::create_directories(File("folder"));
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        // Need only be part of the error output, so a case may name the telling piece of a longer
        // line.
        std::string error;
    };
    // Exit code 2 stands for an argument that cannot be understood, 1 for a file that cannot be
    // used. /dev/zero has no end, so reading it has to stop at the limit, 16777216 = 16 * 1024 *
    // 1024 bytes; 2147483648 is one past the largest count, and 12x is a number with something
    // after it.
    const std::vector<Case> cases = {
        {{"--script", "'" + File("folder").string() + "'"},
         1,
         "cannot read the script " + File("folder").string() + ": Is a directory"},
        {{"--script", "/dev/zero"}, 1, "cannot read the script /dev/zero: it is larger than 16777216 bytes"},
        {{"--frames", "2147483648"}, 2, "--frames takes a whole number from 0 to 2147483647"},
        {{"--frames", "12x"}, 2, "--frames takes a whole number"},
        {{"--shot", "'" + File("pipe.png").string() + "'"}, 1, "it is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.at(1));
        Outcome run = Play("", c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
    }
    EXPECT_TRUE(fs::is_fifo(File("pipe.png")));
}

TEST_F(EditorScenario, AHeadlessShotWithoutAFrameCountEnds) {
    // With no window to close and no --frames, the run has to end by itself; one without end would
    // hang the test.
    Outcome run = Play("", {"--shot", "'" + File("shot.png").string() + "'"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_GT(fs::file_size(File("shot.png")), 1000u);
}

TEST_F(EditorScenario, AScriptMayStartWithAByteOrderMark) {
    // The first three bytes are the UTF-8 mark. The escape \xBF stops at the s, which is no hex
    // digit, so the word screen stays whole.
    std::ofstream(File("bom.txt")) << "\xEF\xBB\xBFscreen 720 1280\nframes 1\ndump state\n";
    Outcome run = Play("", {"--script", "'" + File("bom.txt").string() + "'"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.dumps.size(), 1u);
}

// The guard positions a store holds, in key order: what the random source drew.
std::string DrawnPositions(const fs::path& storeFile) {
    engine::SqliteStore store(storeFile.string());
    // Numbers are joined without separators, so the text serves to compare two stores and to judge
    // length, not to be read back.
    std::string drawn;
    // The type is tested before std::get, which would throw on a value of another kind under such
    // a key.
    store.ForEach([&](std::string_view key, const engine::KeyValueStore::Value& value) {
        if (key.ends_with("_used_key") && std::holds_alternative<int32_t>(value))
            drawn += std::to_string(std::get<int32_t>(value));
    });
    return drawn;
}

TEST_F(EditorScenario, PlayDrawsFromTheSystemAndScriptsDrawTheSameEveryTime) {
    std::vector<std::string> play, scripted;
    for (int run = 0; run < 2; ++run) {
        // Clears the game's own store so that each run is a first start; positions kept from the
        // first run would not be new draws.
        fs::remove_all(File("data"));
        Outcome demo = Play("", {"--frames", "1"});
        ASSERT_EQ(demo.exitCode, 0) << demo.errors;
        play.push_back(DrawnPositions(File("data") / "velumi" / "velumi.db"));

        fs::remove(File("scripted.db"));
        // There is no "seed" line here: scripts have to draw the same even without one.
        Outcome script = PlayFromIntro("store {dir}/scripted.db\nframes 1\n");
        ASSERT_EQ(script.exitCode, 0) << script.errors;
        scripted.push_back(DrawnPositions(File("scripted.db")));
    }
    ASSERT_GT(play[0].size(), 300u);  // the first start's 40 slots
    EXPECT_NE(play[0], play[1]);
    // Two empty texts would be equal as well, so the length is checked first.
    ASSERT_GT(scripted[0].size(), 300u);
    EXPECT_EQ(scripted[0], scripted[1]);
}

}  // namespace
