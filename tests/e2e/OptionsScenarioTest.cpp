// The options window played through the game binary: the language chosen from
// the device or the player, music and effects, the tracks and the game service.

#include <memory>
#include <string>

#include "ScenarioFixture.h"
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "engine/SqliteStore.h"
#include "persistence/GuardedStore.h"

using e2e::Outcome;
using nlohmann::json;

namespace {

constexpr const char* kOpenOptions = "tap Button_IconMenu\ntap ShowOption\n";
constexpr const char* kContent = "g_uiOption/Panel/Content/";

class OptionsScenario : public e2e::ScenarioTest {
protected:
    // A store file holding guarded values, as an earlier run would leave it.
    std::string StoreWith(std::initializer_list<std::pair<const char*, int>> values) {
        std::string path = File("velumi.db").string();
        engine::KeyValueStore::SetCurrent(std::make_unique<engine::SqliteStore>(path));
        for (auto [key, value] : values) GuardedStore::SetInt(key, value);
        engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
        return path;
    }
    static const json* LabelOfRow(const json& options, int row) {
        for (const json& l : options["labels"])
            if (l["index"] == row) return &l;
        return nullptr;
    }
};

struct DeviceCase {
    const char* device;
    const char* name;
    int entry;
    const char* quit;
    const char* font;
};

TEST_F(OptionsScenario, AFreshStartFollowsTheDeviceLanguageItKnows) {
    const DeviceCase cases[] = {
        {"Korean", "Korean", 1, "게임을 종료하시겠습니까?", "SansKR"},
        {"German", "English", 0, "Do you want to exit the game?", "SansKR"},
        {"Malay", "English", 0, "Do you want to exit the game?", "SansKR"},
        {"ChineseSimplified", "ChineseSimplified", 6, "您要结束游戏吗？", "SansSC"},
    };
    for (const DeviceCase& c : cases) {
        Outcome run =
            PlayFromIntro(std::string("language ") + c.device + "\nstart\nframes 2\ndump options\n");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.dumps.size(), 1u);
        const json& o = run.dumps[0];
        SCOPED_TRACE(c.device);
        EXPECT_EQ(o["m_szUserLanguage"], c.name);
        EXPECT_EQ(o["languageEntry"], c.entry);
        EXPECT_EQ(o["SELECT_LANGUAGE"], 0) << "following the device is no choice";
        const json* quit = LabelOfRow(o, 20);
        ASSERT_NE(quit, nullptr);
        EXPECT_EQ((*quit)["text"], c.quit);
        EXPECT_EQ((*quit)["font"], c.font);
        EXPECT_EQ(o["music"]["clip"], "bgm_01");
        EXPECT_FLOAT_EQ(o["music"]["volume"].get<float>(), 0.6f);
        EXPECT_EQ(o["effectVolumes"], json({1.0, 1.0, 1.0, 1.0}));
    }
}

TEST_F(OptionsScenario, PickingEntryNineShowsMalaysiaAndSurvivesARestart) {
    std::string store = StoreWith({});
    Outcome run = PlayFromIntro(
        "language Korean\nstore " + store + "\nstart\nframes 2\n" + kOpenOptions + "choose " + kContent +
        "_languageDropDown 9\ndump options\nrestart\nstart\nframes 2\ndump options\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    for (const json& o : run.dumps) {
        EXPECT_EQ(o["SELECT_LANGUAGE"], 10);
        EXPECT_EQ(o["m_szUserLanguage"], "Malaysia");
        EXPECT_EQ(o["languageEntry"], 9);
        const json* quit = LabelOfRow(o, 20);
        ASSERT_NE(quit, nullptr);
        EXPECT_EQ((*quit)["text"], "Adakah anda mahu keluar\ndari permainan?");
        EXPECT_EQ((*quit)["font"], "Sans");
        EXPECT_EQ((*quit)["bold"], true);
    }
}

TEST_F(OptionsScenario, MusicOffAtStartStillPlaysAndComesBackOnTheSwitch) {
    std::string store = StoreWith({{"BGM_CHK", 1}, {"SFX_CHK", 1}, {"BGM_INDEX", 1}});
    Outcome run = PlayFromIntro("store " + store + "\nstart\nframes 2\ndump options\n" + kOpenOptions +
                                "expect g_BGM_OFF shown\ntap " + kContent +
                                "BGM_ON_OFF\nexpect g_BGM_ON shown\ndump options\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    const json& start = run.dumps[0];
    EXPECT_EQ(start["music"]["clip"], "bgm_02");
    EXPECT_EQ(start["music"]["playing"], true);
    EXPECT_FLOAT_EQ(start["music"]["volume"].get<float>(), 0.0f);
    EXPECT_EQ(start["effectVolumes"], json({0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(start["_ClipText"], "\"Clockwise\"");
    const json& on = run.dumps[1];
    EXPECT_EQ(on["BGM_CHK"], 0);
    EXPECT_EQ(on["music"]["clip"], "bgm_02");
    EXPECT_FLOAT_EQ(on["music"]["volume"].get<float>(), 0.6f);
    EXPECT_EQ(on["effectVolumes"], json({0.0, 0.0, 0.0, 0.0})) << "effects keep their own switch";
}

TEST_F(OptionsScenario, TrackStepsAndTheEffectSwitchAreKept) {
    std::string store = StoreWith({});
    Outcome run = PlayFromIntro("store " + store + "\nstart\nframes 2\n" + kOpenOptions + "tap " + kContent +
                                "BGM_CHANGE_LEFT\ndump options\ntap " + kContent + "BGM_CHANGE_RIGHT\ntap " +
                                kContent + "BGM_CHANGE_RIGHT\ntap " + kContent +
                                "SFX_ON_OFF\ndump options\nrestart\nstart\nframes 2\ndump options\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["_ClipText"], "\"Come Listen With Me\"");
    EXPECT_EQ(run.dumps[0]["BGM_INDEX"], 2);
    EXPECT_EQ(run.dumps[0]["music"]["clip"], "bgm_03");
    EXPECT_EQ(run.dumps[1]["_ClipText"], "\"Clockwise\"");
    EXPECT_EQ(run.dumps[1]["music"]["clip"], "bgm_02");
    EXPECT_EQ(run.dumps[1]["SFX_CHK"], 1);
    EXPECT_EQ(run.dumps[1]["effectVolumes"], json({0.0, 0.0, 0.0, 0.0}));
    // The next start plays the chosen track and keeps the effects off.
    EXPECT_EQ(run.dumps[2]["music"]["clip"], "bgm_02");
    EXPECT_EQ(run.dumps[2]["effectVolumes"], json({0.0, 0.0, 0.0, 0.0}));
    EXPECT_EQ(run.dumps[2]["_ClipText"], "\"Clockwise\"");
}

TEST_F(OptionsScenario, AchievementsSignInAsTheDesktopUserAndShowTheirScreen) {
    Outcome run = Play(
        std::string("frames 2\n") + kOpenOptions + "tap " + kContent +
        "OPTION_ACHIEVEMENT\nframes 10\nexpect GameServiceScreen shown\ntap GameServiceScreen/Panel/Close\n"
        "frames 1\nexpect GameServiceScreen hidden\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
}

}  // namespace
