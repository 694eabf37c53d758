// Pictures and character files brought back through the real binary: a
// captured board dropped onto a later run, a character file written from the
// top menu and started with --import, and files that are refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScenarioTest.h"

using e2e::Outcome;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Carries boards and characters from one run of the game to another through the files it writes. A
// test's runs share its folder, so pictures and saved data from the first are there for the
// second, while script.txt and stderr.txt are written anew. Board and Character cut the dumps down
// to what a file should bring back, so that both runs can be compared as plain JSON.
class RecipeScenario : public e2e::ScenarioTest {
protected:
    // Directory order is unspecified, so the paths are sorted to make the indexes stable. A
    // missing folder gives an empty list.
    std::vector<fs::path> Pictures(const std::string& ext) const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(File("pictures") / "Velumi", ec))
            if (e.path().extension() == ext) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    // The board as a player sees it: what is on it, where and how, not its object ids.
    static json Board(const json& dump) {
        // Starts as null and gains a list only when an entry is pushed, so a list empty on both
        // sides is absent from both and still compares equal. Entries are copied in the loop,
        // which keeps the erase away from the caller's dump.
        json b;
        for (const char* list : {"lst_CurrentCharacter_StudioBasic", "lst_CurrentBackDeco_StudioBasic",
                                 "lst_CurrentTextImage_StudioBasic"})
            for (json entry : dump[list]) {
                // Which picture of an animation is on show is the clock's, not the board's.
                if (entry.contains("iDecoType") && entry["iDecoType"] == 2) entry.erase("picture");
                b[list].push_back(entry);
            }
        b["sprite_Pattern"] = dump["sprite_Pattern"];
        return b;
    }
    // Leaves out editor state that a character file is not expected to restore: the first run ends
    // on Tab_17, for instance, while the second never opens a tab.
    static json Character(const json& state) {
        json c = state;
        c.erase("m_iCurrentLensSelectNum");
        c.erase("iTapIndex");
        return c;
    }
};

// Ends in a newline so that callers can append commands directly. It places two decorations, the
// count checked after the import, and leaves by the NOSAVE button so that no slot is filled.
constexpr const char* kBoard = R"(tap Button_IconMain
tap ShowCharSavePopup
tap ShowStudioSelect_NOSAVE
tap GoStudioSelect_BASIC
tap TabBasic_2
tap BACKGROUND_DECO_6
tap g_BgItemLRBTN
tap BACKGROUND_DECO_9
tap TabBasic_4
tap TEXTCOLOR_06
tap TEXT_0
drag g_uiBeautyTabList_Basic_4/Content/ScrollView 0 250
tap TEXT_29
)";

}  // namespace

// The parameter is the name of the button tapped after g_StudioCamera to write the picture.
class RecipeByButton : public RecipeScenario, public ::testing::WithParamInterface<const char*> {};

// The Save button's picture and the Album button's picture both carry the board.
TEST_P(RecipeByButton, ACapturedBoardDroppedOntoALaterRunComesBackWhole) {
    // The board is dumped before the camera opens, so the dump shows what the picture is meant to
    // carry.
    Outcome first = Play(std::string(kBoard) + "dump board\ntap g_StudioCamera\ntap " + GetParam() +
                         "\nwait 1\nsettle\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.dumps.size(), 1u);
    const auto pictures = Pictures(".png");
    ASSERT_EQ(pictures.size(), 1u);

    // A fresh game on the same store: the editor, then the dropped picture.
    Outcome second =
        Play("dump board\nimport " + pictures[0].string() + "\ndump state\ndump board\ndump slots\n");
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_EQ(second.dumps.size(), 4u);
    // The board is empty before the import, so what the later dump shows came from the picture and
    // not from the shared store.
    EXPECT_TRUE(second.dumps[0]["lst_CurrentBackDeco_StudioBasic"].empty());
    EXPECT_EQ(second.dumps[1]["e_GameScene"], 1);
    EXPECT_EQ(Board(second.dumps[2]), Board(first.dumps[0]));
    EXPECT_EQ(second.dumps[2]["lst_CurrentBackDeco_StudioBasic"].size(), 2u);
    // Neither the first run nor the import may mark a slot as used.
    for (const auto& slot : second.dumps[3]["m_iCharacterSaveSlot"]) EXPECT_NE(slot, 1);
}
INSTANTIATE_TEST_SUITE_P(SaveAndAlbum, RecipeByButton, ::testing::Values("SetCaptureByCamera", "SetCamera"));

TEST_F(RecipeScenario, ACharacterFileFromTheTopMenuComesBackWithImport) {
    Outcome first = Play(R"(tap Tab_9
tap CLOTH_TOP_5
tap Tab_17
tap ACC_5
tap ACC_7
tap Button_IconMenu
tap SetCharacterExport
expect g_CaptureNotice shown
dump state
)");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    const auto files = Pictures(".velumi");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "Velumi_Character.velumi");
    EXPECT_EQ(json::parse(e2e::ReadAll(files[0]))["kind"], "character");

    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(File("after.txt")) << "screen 720 1280\nstart\nframes 2\ndump state\ndump log\n";
    // With extra arguments PlayFromIntro adds no --script of its own, so the script is named here
    // and needs its own screen line. Arguments go into the shell command as they are, hence the
    // quotes around the paths.
    Outcome second = PlayFromIntro(
        "", {"--import", "'" + files[0].string() + "'", "--script", "'" + File("after.txt").string() + "'"});
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    ASSERT_EQ(second.dumps.size(), 2u);
    EXPECT_EQ(Character(second.dumps[0]), Character(first.dumps[0]));
    bool said = false;
    for (const auto& line : second.dumps[1])
        said = said || line["text"] == "Brought back the character of " + files[0].string();
    EXPECT_TRUE(said) << second.dumps[1].dump();
}

TEST_F(RecipeScenario, APictureWithoutARecipeOrADamagedFileIsRefusedAndChangesNothing) {
    // The JSON breaks off inside an array, so it cannot be parsed; the next file is well formed
    // and differs by its version, 9.
    std::ofstream(File("damaged.velumi")) << R"({"velumi":1,"kind":"character","character":{"base":[1,2)";
    std::ofstream(File("newer.velumi")) << R"({"velumi":9,"kind":"character"})";
    Outcome run = Play(R"(tap Tab_9
tap CLOTH_TOP_5
shot {dir}/plain.png
dump state
import {dir}/plain.png
expect g_CaptureNotice shown
import {dir}/damaged.velumi
import {dir}/newer.velumi
import {dir}/nothing-here.png
dump state
dump log
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    // The two state dumps enclose all four imports, so equality means that none of them touched
    // the character.
    EXPECT_EQ(run.dumps[1], run.dumps[0]);
    std::vector<std::string> refused;
    for (const auto& line : run.dumps[2])
        if (line["text"].get<std::string>().rfind("Nothing was brought back from ", 0) == 0)
            refused.push_back(line["text"]);
    // Refusals are logged in import order: plain.png, damaged.velumi, newer.velumi, then the file
    // that does not exist.
    ASSERT_EQ(refused.size(), 4u);
    EXPECT_EQ(refused[0], "Nothing was brought back from " + File("plain.png").string() +
                              ": it holds no \"velumi\" text");
    EXPECT_NE(refused[2].find("newer game (recipe version 9"), std::string::npos) << refused[2];
    EXPECT_NE(refused[3].find("there is no such file"), std::string::npos) << refused[3];
}
