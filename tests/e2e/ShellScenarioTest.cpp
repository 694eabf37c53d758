// The intro, the sound switches, the languages and the back key, played
// through `velumi --headless --script` from the intro on.

#include <gtest/gtest.h>

#include <string>

#include "ScenarioTest.h"

using e2e::Outcome;
using nlohmann::json;

namespace {

class ShellScenario : public e2e::ScenarioTest {
protected:
    // A missing row gives an empty text, so the comparison with the expected label fails instead
    // of throwing.
    static std::string Label(const json& options, int row) {
        for (const auto& l : options["labels"])
            if (l["index"] == row) return l["text"];
        return "";
    }
};

}  // namespace

TEST_F(ShellScenario, AFirstStartBeginsInTheIntroAndTheStartButtonLeadsIntoTheEditor) {
    // The waits close in on the moment the start button appears: still hidden after 1.4 seconds,
    // shown after 1.55. Tighter waits would make the test depend on single frames.
    Outcome run = PlayFromIntro(R"(frames 1
dump tree
dump options
expect StartGame hidden
wait 1.4
expect StartGame hidden
wait 0.15
expect StartGame shown
expect g_GameStart_1 shown
start
dump scene
dump store
expect Tab_1 shown
expect g_uiBeautyTabList_0 shown
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 4u);
    const json& tree = run.dumps[0];
    // Two bools that differ mean one is true and one false. Shown also gives false for a node that
    // is not in the tree.
    EXPECT_NE(Shown(tree, "g_IntroImage_0"), Shown(tree, "g_IntroImage_1")) << "exactly one intro picture";
    const json& options = run.dumps[1];
    EXPECT_EQ(options["SELECT_LANGUAGE"], 0);
    EXPECT_EQ(options["music"]["clip"], "bgm_01");
    EXPECT_EQ(options["music"]["playing"], true);
    EXPECT_FLOAT_EQ(options["music"]["volume"].get<float>(), 0.6f);
    EXPECT_EQ(options["effectVolumes"], json({1.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(run.dumps[2]["name"], "Game");
    EXPECT_EQ(run.dumps[3]["NEW_PLAYER_01"], 1);
    EXPECT_EQ(run.dumps[3]["CHAR_SAVE_NAME_40"], "Name");
}

TEST_F(ShellScenario, ASecondPressFindsTheIntroGone) {
    Outcome run = PlayFromIntro(R"(wait 1.6
tap StartGame
dump scene
tap StartGame
)");
    // The failure is expected, so the exit code is compared with 1; the dump printed before the
    // failing step is still collected.
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["name"], "Game");
    EXPECT_NE(run.errors.find("line 5: no object at StartGame"), std::string::npos) << run.errors;
}

TEST_F(ShellScenario, MusicSwitchedOffBeforeTheStartPlaysSilentlyAndTheChoiceSurvivesARestart) {
    // In both settings 1 means off. They are set before start so that the game scene begins with
    // them.
    Outcome run = PlayFromIntro(R"(set guarded BGM_CHK 1
set guarded SFX_CHK 1
start
dump options
tap Button_IconMenu
tap ShowOption
tap BGM_ON_OFF
dump options
restart
start
dump options
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["music"]["playing"], true) << "music that is off still plays";
    EXPECT_FLOAT_EQ(run.dumps[0]["music"]["volume"].get<float>(), 0.0f);
    EXPECT_EQ(run.dumps[0]["effectVolumes"], json({0.0, 0.0, 0.0, 0.0}));
    // The tap turns BGM_CHK from 1 to 0, which brings the volume back to 0.6; the last dump
    // repeats both values after the restart.
    EXPECT_EQ(run.dumps[1]["BGM_CHK"], 0);
    EXPECT_FLOAT_EQ(run.dumps[1]["music"]["volume"].get<float>(), 0.6f);
    EXPECT_EQ(run.dumps[2]["BGM_CHK"], 0);
    EXPECT_FLOAT_EQ(run.dumps[2]["music"]["volume"].get<float>(), 0.6f);
    EXPECT_EQ(run.dumps[2]["effectVolumes"], json({0.0, 0.0, 0.0, 0.0})) << "effects were left off";
}

TEST_F(ShellScenario, TheDeviceLanguageChoosesTheTextsUntilThePlayerPicks) {
    struct Case {
        const char* device;
        const char* name;
        const char* quitQuestion;
    };
    // German and Malay both fall back to English, although the list the player picks from does
    // have a Malay entry.
    const Case cases[] = {
        {"Korean", "Korean", "게임을 종료하시겠습니까?"},
        {"German", "English", "Do you want to exit the game?"},
        {"Malay", "English", "Do you want to exit the game?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        Outcome run = PlayFromIntro(std::string("language ") + c.device + "\nstart\ndump options\n");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.dumps.size(), 1u);
        // Still 0, since the device's language is used without being stored as a pick; this also
        // keeps one case from affecting the next in the shared data folder.
        EXPECT_EQ(run.dumps[0]["SELECT_LANGUAGE"], 0);
        EXPECT_EQ(run.dumps[0]["m_szUserLanguage"], c.name);
        EXPECT_EQ(Label(run.dumps[0], 20), c.quitQuestion);
    }
}

TEST_F(ShellScenario, PickingTheLastLanguageIsKeptAcrossARestart) {
    Outcome run = PlayFromIntro(R"(language Korean
start
tap Button_IconMenu
tap ShowOption
choose _languageDropDown 9
dump options
restart
start
dump options
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    // The same checks run on the dump before the restart and on the one after it. Entry 9 is
    // stored as 10, because 0 stands for no pick.
    for (const json& options : run.dumps) {
        EXPECT_EQ(options["SELECT_LANGUAGE"], 10);
        EXPECT_EQ(options["m_szUserLanguage"], "Malaysia");
        EXPECT_EQ(options["languageEntry"], 9);
        EXPECT_EQ(Label(options, 20), "Adakah anda mahu keluar\ndari permainan?");
    }
}

TEST_F(ShellScenario, TheBackKeyClosesPopupAndWindowBeforeAskingToQuit) {
    // One back press closes one layer. The quit popup is checked as hidden after the first two, so
    // a press that both closed a window and asked to quit would fail. The quit popup itself also
    // closes on back, so it is opened once more before the exit button is tapped.
    Outcome run = PlayFromIntro(R"(start
tap Button_IconMenu
tap ShowCharResetPopup
expect g_CharacterResetPopup shown
back
expect g_CharacterResetPopup hidden
expect g_GameExitPopup hidden
tap Button_IconMenu
tap ShowOption
expect g_uiOption shown
back
expect g_uiOption hidden
expect g_GameExitPopup hidden
back
expect g_GameExitPopup shown
back
expect g_GameExitPopup hidden
back
tap g_GameExitPopup/Panel/SetGameExit
dump scene
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["quit"], true);
}

TEST_F(ShellScenario, APickFromTheMenuClosesTheMenu) {
    // Nothing is dumped, so the exit code alone carries the result of the expect lines. The menu
    // is opened afresh before each pick because the pick before it closed it.
    Outcome run = PlayFromIntro(R"(start
tap Button_IconMenu
tap ShowOption
expect g_uiOption shown
expect g_TopMenuList hidden
tap HideOption
tap Button_IconMenu
tap ShowCharResetPopup
expect g_CharacterResetPopup shown
expect g_TopMenuList hidden
tap HideCharResetPopup
tap Button_IconMenu
tap ShowCommingSoonPopup
expect g_TopMenuList hidden
tap HideCommingSoonPopup
tap Button_IconMenu
tap ShowSNSHashTagPopup
expect g_SnsHashTagSharePopup shown
expect g_TopMenuList hidden
)");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

TEST_F(ShellScenario, HoldingTheBackKeyAsksOnceInTheIntroAndInTheGame) {
    // One tap on HideWindow must be enough after a long hold; a popup asked for again on each held
    // frame would still be there. Intro and game use different popups, so the game part also
    // expects g_UiPopup to stay hidden.
    Outcome run = PlayFromIntro(R"(hold-back 12
expect g_UiPopup shown
tap g_UiPopup/Panel/HideWindow
expect g_UiPopup hidden
start
hold-back 12
expect g_GameExitPopup shown
expect g_UiPopup hidden
tap g_GameExitPopup/Panel/HideWindow
dump scene
hold-back 3
tap Popup_OK
dump scene
)");
    // In the game the screen manager alone answers: its quit popup, once.
    EXPECT_NE(run.exitCode, 0);
    // The run stops at the tap on Popup_OK, so the second dump is not reached.
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["quit"], false);
    EXPECT_NE(run.errors.find("line 13:"), std::string::npos) << run.errors;
}

TEST_F(ShellScenario, TheTrackStepsShowTheirQuotedTitles) {
    Outcome run = PlayFromIntro(R"(start
tap Button_IconMenu
tap ShowOption
tap BGM_CHANGE_RIGHT
dump options
tap BGM_CHANGE_RIGHT
dump options
tap BGM_CHANGE_RIGHT
dump options
tap BGM_CHANGE_LEFT
dump options
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 4u);
    const char* titles[] = {"\"Clockwise\"", "\"Come Listen With Me\"", "\"Memo\"",
                            "\"Come Listen With Me\""};
    // The clip number is the track index plus one. Three steps right from track 0 give 1, 2 and,
    // wrapping round, 0; one step left from there wraps to 2, which is bgm_03 again.
    const char* clips[] = {"bgm_02", "bgm_03", "bgm_01", "bgm_03"};
    const int tracks[] = {1, 2, 0, 2};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(run.dumps[i]["_ClipText"], titles[i]) << i;
        EXPECT_EQ(run.dumps[i]["music"]["clip"], clips[i]) << i;
        EXPECT_EQ(run.dumps[i]["BGM_INDEX"], tracks[i]) << i;
    }
}
