// The options window through the game binary: the font and style each
// language's labels get, and the achievements of the desktop game service.

#include <string>

#include "ScenarioTest.h"

using e2e::Outcome;
using nlohmann::json;

namespace {

// Opens the options window in the running game and reads the results from its options and log
// dumps. The scripts do part of the checking themselves with expect lines, and the C++ side then
// compares fonts, texts, the stored language choice and log lines. LabelOfRow links the two by
// finding a label through its row number.
class OptionsScenario : public e2e::ScenarioTest {
protected:
    // The pointer leads into the dump passed in, so it is valid only as long as that dump lives. A
    // row without a label gives null, which callers must test.
    static const json* LabelOfRow(const json& options, int row) {
        for (const json& l : options["labels"])
            if (l["index"] == row) return &l;
        return nullptr;
    }
};

TEST_F(OptionsScenario, EachLanguageGivesTheLabelsItsFontAndStyle) {
    // The text belongs to row 26 and is compared only when the dump has that row; font and bold
    // are checked on row 20, the quit question.
    struct Case {
        const char* device;
        const char* pick;  // a list entry to choose, or null
        const char* text;
        const char* font;
        bool bold;
    };
    // The cases without a pick come first: all runs of this test share one data folder, and a
    // picked language is kept there and would override the device's.
    const Case cases[] = {
        {"Korean", nullptr, "받기", "SansKR", false},
        {"German", nullptr, "", "SansKR", false},
        {"ChineseTraditional", nullptr, "", "SansTC", true},
        {"English", "2", "", "SansJP", true},
        {"English", "3", "", "SansThai", true},
        {"English", "7", "", "Sans", true},
    };
    // Each case is a run of its own, so the trace names the device and the pick to tell failures
    // apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.pick ? std::string(" pick ") + c.pick : ""));
        std::string script = std::string("language ") + c.device + "\nstart\n";
        if (c.pick)
            script +=
                std::string("tap Button_IconMenu\ntap ShowOption\nchoose _languageDropDown ") + c.pick + "\n";
        Outcome run = PlayFromIntro(script + "dump options\n");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.dumps.size(), 1u);
        // Row 26, the word "receive", is Korean only.
        const json* receive = LabelOfRow(run.dumps[0], 26);
        const json* quit = LabelOfRow(run.dumps[0], 20);
        ASSERT_NE(quit, nullptr);
        EXPECT_EQ((*quit)["font"], c.font);
        EXPECT_EQ((*quit)["bold"], c.bold);
        if (receive) {
            EXPECT_EQ((*receive)["text"], c.text);
        }
    }
}

TEST_F(OptionsScenario, TheLanguageButtonOpensTheListAndAPickOnItSwitches) {
    Outcome run = Play(R"(tap Button_IconMenu
tap ShowOption
tap _languageDropDown
expect _languageDropDownList shown
dump options
tap _languageDropDownList/Item_3
expect _languageDropDownList hidden
expect g_uiOption shown
dump options
tap _languageDropDown
tap _languageDropDownList
expect _languageDropDownList hidden
dump options
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["SELECT_LANGUAGE"], 0) << "opening the list picks nothing";
    // The stored number is the list entry plus one, as 0 means that nothing was picked: Item_3
    // gives 4.
    EXPECT_EQ(run.dumps[1]["SELECT_LANGUAGE"], 4);
    EXPECT_EQ(run.dumps[1]["m_szUserLanguage"], "Thai");
    EXPECT_EQ(run.dumps[2]["SELECT_LANGUAGE"], 4) << "a press beside the list only closes it";
}

TEST_F(OptionsScenario, AchievementsSignInAsTheDesktopUserAndShowTheirScreen) {
    Outcome run = Play(R"(tap Button_IconMenu
tap ShowOption
tap OPTION_ACHIEVEMENT
frames 10
expect GameServiceScreen shown
dump log
tap GameServiceScreen/Panel/Close
frames 1
expect GameServiceScreen hidden
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    bool welcomed = false;
    // The greeting may stand on any line of the log, so all are searched, and only its beginning
    // is compared because the user's name follows.
    for (const json& line : run.dumps[0])
        welcomed |= line["text"].get<std::string>().rfind("Welcome ", 0) == 0;
    EXPECT_TRUE(welcomed);
}

}  // namespace
