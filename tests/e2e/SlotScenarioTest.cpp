// The save slots played through the real game binary: what a player saves,
// names, overwrites and deletes is in the store after a restart, and a save
// killed half-way leaves every slot wholly old or wholly new.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fmt/format.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ScenarioTest.h"
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "engine/SqliteStore.h"
#include "persistence/GuardSettings.h"
#include "persistence/GuardedStore.h"
#include "persistence/SpriteData.h"

extern char** environ;

namespace {

using e2e::Outcome;
using nlohmann::json;

// Script paths of the slot window's pieces.
std::string EntryButton(int slot, const char* button) {
    return fmt::format("UICharacterListInfo_{:02}/g_SlotCommon/{}", slot, button);
}
std::string NameField(int slot) {
    return fmt::format("UICharacterListInfo_{:02}/g_SlotCommon/_charName", slot);
}
// The slot window and the way to the studio sit in the top bar's main list.
const char* const kOpenList = "tap Button_IconMain\ntap ShowCharacterList\n";
const char* const kCloseList = "tap HideCharacterList\ntap Button_IconMain\n";

struct Rgb {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    bool SameOutside(const Rgb& other, int x0, int y0, int x1, int y1) const {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
                for (int c = 0; c < 3; ++c) {
                    size_t i = (static_cast<size_t>(y) * width + x) * 3 + c;
                    if (pixels[i] != other.pixels[i]) return false;
                }
            }
        return true;
    }
};

Rgb ReadPng(const e2e::fs::path& file) {
    Rgb out;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) return out;
    png.format = PNG_FORMAT_RGB;
    out.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, out.pixels.data(), 0, nullptr)) return {};
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    return out;
}

class SlotScenario : public e2e::ScenarioTest {
protected:
    static const json& Slots(const Outcome& run, size_t i) { return run.dumps.at(i); }
};

TEST_F(SlotScenario, SavedNamedOverwrittenAndDeletedCharactersAreThereAfterARestart) {
    const std::string name = "김민지 みんじ 敏智";
    Outcome run = PlayFromIntro(fmt::format(
        R"(store {{dir}}/slots.db
start
tap Tab_7
tap FRONT_HAIR_12
tap Tab_17
tap ACC_4
tap ACC_9
{8}type {0} {1}
tap {2}
expect g_CharacterListSavePopup hidden
tap {3}
{9}tap Tab_7
tap FRONT_HAIR_10
{8}tap {4}
expect g_CharacterListSavePopup/Panel/ShowCharacterList_Save shown
back
expect g_CharacterListSavePopup hidden
tap {4}
tap g_CharacterListSavePopup/Panel/ShowCharacterList_Save
tap {5}
tap g_CharacterListDeletePopup/Panel/ShowCharacterList_Delete
expect {6}/g_DefaultCharacter shown
dump slots
restart
start
dump slots
{8}dump tree
tap {7}
tap g_CharacterListLoadPopup/Panel/ShowCharacterList_Load
expect g_uiCharacterList hidden
dump state
)",
        NameField(1), name, EntryButton(1, "ShowCharacterList_SavePopup"),
        EntryButton(2, "ShowCharacterList_SavePopup"), EntryButton(2, "ShowCharacterList_SavePopup"),
        EntryButton(1, "ShowCharacterList_DeletePopup"), "UICharacterListInfo_01",
        EntryButton(2, "ShowCharacterList_LoadPopup"), kOpenList, kCloseList));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 4u);
    for (size_t i : {0u, 1u}) {
        const json& slots = Slots(run, i);
        EXPECT_EQ(slots["m_iCharacterSaveSlot"][1], 0) << "deleted";
        EXPECT_EQ(slots["m_CharSaveName"][1], "Name") << "a delete names the slot again";
        EXPECT_EQ(slots["m_PartsBaseSave"][1], "0,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0");
        EXPECT_EQ(slots["m_iCharacterSaveSlot"][2], 1);
        EXPECT_EQ(slots["m_PartsBaseSave"][2], "0,1,1,1,1,2,10,0,0,0,0,0,0,0,0,0") << "overwritten";
        EXPECT_EQ(slots["m_PartsAccSave"][2], "4,9");
        EXPECT_EQ(slots["m_CharSaveName"][2], "Name");
    }
    const json& tree = run.dumps[2];
    EXPECT_TRUE(Shown(tree, "UICharacterListInfo_02/_characterImage/sprite_FrontHair"));
    EXPECT_TRUE(Shown(tree, "UICharacterListInfo_01/g_DefaultCharacter"));
    EXPECT_EQ(Node(tree, "UICharacterListInfo_02/_characterImage/sprite_FrontHair")->at("picture"),
              "hair/front_c03_10.png");
    const json& loaded = run.dumps[3];
    EXPECT_EQ(loaded["m_iCurrentBasePartsIndex"][6], 10);
    EXPECT_EQ(loaded["lst_iCurrentAccPartsIndex"], json({4, 9}));
}

TEST_F(SlotScenario, ANameRoundTripsByteForByteAndIsCutToItsFieldOnScreen) {
    // Hangul, kana, han, Thai with its marks, an emoji and a long Latin tail.
    const std::string name = "민지みんじ敏智สวัสดี🌸 and a tail far too long to fit";
    Outcome run = PlayFromIntro(fmt::format(R"(store {{dir}}/names.db
start
{2}type {0} Name
wait 3
shot {{dir}}/short.png
type {0} {1}
shot {{dir}}/long.png
dump tree
restart
start
dump slots
)",
                                            NameField(1), name, kOpenList));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(Slots(run, 1)["m_CharSaveName"][1], name);

    Rgb shortName = ReadPng(File("short.png")), longName = ReadPng(File("long.png"));
    ASSERT_GT(shortName.width, 0);
    ASSERT_EQ(shortName.width, longName.width);
    EXPECT_NE(shortName.pixels, longName.pixels);
    // (The wait lets the touch cursors of the taps fade.) Nothing of the long name is drawn outside the field
    // of entry 1 (its centre in world units, which are the pixels of the 720 x 1280 screen).
    const json* field = Node(run.dumps[0], NameField(1));
    ASSERT_NE(field, nullptr);
    const int cx = 360 + static_cast<int>((*field)["position"]["x"].get<double>());
    const int cy = 640 - static_cast<int>((*field)["position"]["y"].get<double>());
    EXPECT_TRUE(shortName.SameOutside(longName, cx - 93, cy - 23, cx + 93, cy + 23));
}

TEST_F(SlotScenario, EmptyEntriesOpenNoPopupAndAFullSetShowsTheNotice) {
    std::string script = std::string(kOpenList) + "tap " + EntryButton(3, "ShowCharacterList_LoadPopup") +
                         R"(
expect g_CharacterListLoadPopup hidden
tap )" + EntryButton(3, "ShowCharacterList_DeletePopup") +
                         R"(
expect g_CharacterListDeletePopup hidden
tap HideCharacterList
)";
    for (int i = 0; i < 40; ++i)
        script +=
            "tap ShowCharSavePopup\ntap ShowStudioSelect_SAVE\nexpect g_uiStudioSelect shown\n"
            "tap HideStudioSelect\n";
    script += R"(tap ShowCharSavePopup
tap ShowStudioSelect_SAVE
expect g_CharacterSlotFullPopup shown
expect g_uiStudioSelect hidden
dump slots
tap HidePopup_CharSlotFull
expect g_CharacterSlotFullPopup hidden
tap ShowCharSavePopup
tap ShowStudioSelect_NOSAVE
expect g_uiStudioSelect shown
)";
    Outcome run = Play(script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const json& slots = Slots(run, 0);
    for (int slot = 1; slot <= 40; ++slot) EXPECT_EQ(slots["m_iCharacterSaveSlot"][slot], 1) << slot;
}

// ---- a save killed at random moments ----

// The two characters the script saves by turns, as their records store them.
struct Look {
    std::string base, acc;
    int hair;
};
const Look kFirst{"0,1,1,1,1,2,12,0,0,0,0,0,0,0,0,0", "5", 7};
const Look kSecond{"0,1,1,1,1,2,10,0,0,0,0,0,0,0,0,0", "", 3};

// Dresses the two characters by turns and saves each over slots 1 to 3
// (filled at once when `fill`, else overwritten after the confirmation).
std::string SaveRounds(int rounds, bool fill) {
    std::string s;
    for (int r = 0; r < rounds; ++r) {
        const bool first = r % 2 == 0;
        s += "tap Tab_7\n";
        s += first ? "tap FRONT_HAIR_12\ntap HAIRCOLOR_07\n" : "tap FRONT_HAIR_10\ntap HAIRCOLOR_03\n";
        s += "tap Tab_17\ntap ACC_5\n";
        s += kOpenList;
        for (int slot = 1; slot <= 3; ++slot) {
            s += "tap " + EntryButton(slot, "ShowCharacterList_SavePopup") + "\n";
            if (!fill) s += "tap g_CharacterListSavePopup/Panel/ShowCharacterList_Save\n";
        }
        s += kCloseList;
    }
    return s;
}

// One game run on a store, killed right after the n-th write to the store's
// journal (plus a pause of some microseconds); true when SIGKILL ended it.
bool RunAndKill(const std::string& store, const std::string& script, const std::string& dataDir, int writes,
                int pauseUs) {
    std::vector<std::string> env = {"XDG_DATA_HOME=" + dataDir, "SDL_VIDEODRIVER=dummy",
                                    "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("XDG_DATA_HOME=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string binary = VELUMI_BINARY, headless = "--headless", flag = "--script", scriptArg = script;
    std::vector<char*> argv = {binary.data(), headless.data(), flag.data(), scriptArg.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);

    const e2e::fs::path storePath(store);
    const std::string journal = storePath.filename().string() + "-wal";
    const int notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(notify, storePath.parent_path().c_str(), IN_MODIFY);
    pid_t pid = 0;
    if (posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv.data(), envp.data()) != 0) {
        close(notify);
        posix_spawn_file_actions_destroy(&quiet);
        return false;
    }
    alignas(inotify_event) char buffer[4096];
    for (int waited = 0; writes > 0 && waited < 60000;) {
        pollfd p{notify, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) {
            waited += 10;
            continue;
        }
        ssize_t n = read(notify, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n && writes > 0;) {
            auto* e = reinterpret_cast<inotify_event*>(buffer + at);
            if (e->len > 0 && journal == e->name) --writes;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    timespec wait{0, pauseUs * 1000L};
    nanosleep(&wait, nullptr);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(notify);
    posix_spawn_file_actions_destroy(&quiet);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(SlotScenario, ASaveKilledAtAnyMomentLeavesEachSlotWhollyOldOrWhollyNew) {
    // A frame of the game takes far longer than a save, so a kill at a random
    // time would nearly always fall between saves. Each run is killed instead
    // right after a random one of the store's writes (the first writes of a
    // save reach its journal before the save is over), after a random pause
    // of up to 300 microseconds. Five stores take ten runs each side by side;
    // after every kill the store is copied as it was left, and all 50 copies
    // are read at the end.
    constexpr int kLanes = 5, kRunsPerLane = 10;
    std::vector<std::thread> lanes;
    std::vector<int> killed(kLanes, 0);
    for (int lane = 0; lane < kLanes; ++lane) {
        const e2e::fs::path folder = File("lane" + std::to_string(lane));
        e2e::fs::create_directories(folder);
        const std::string store = (folder / "kill.db").string();
        Outcome filled = PlayFromIntro("store " + store + "\nstart\n" + SaveRounds(1, true));
        ASSERT_EQ(filled.exitCode, 0) << filled.errors;
        std::ofstream(folder / "kill.txt") << "screen 720 1280\nstore " << store << "\nstart\n"
                                           << SaveRounds(400, false);
        lanes.emplace_back([&killed, lane, folder, store] {
            std::mt19937 random(20261223 + static_cast<unsigned>(lane));
            std::uniform_int_distribution<int> writes(1, 40), pauseUs(0, 300);
            for (int run = 0; run < kRunsPerLane; ++run) {
                if (RunAndKill(store, (folder / "kill.txt").string(), (folder / "data").string(),
                               writes(random), pauseUs(random)))
                    ++killed[static_cast<size_t>(lane)];
                const e2e::fs::path copy = folder / ("run" + std::to_string(run));
                e2e::fs::create_directories(copy);
                for (const char* suffix : {"", "-wal"}) {
                    std::error_code ec;
                    e2e::fs::copy_file(store + suffix, copy / (std::string("kill.db") + suffix), ec);
                }
            }
        });
    }
    for (auto& t : lanes) t.join();

    GuardedStore::SetSettings(GuardSettings::Default());
    // Which record slot 1 held after each run: both must turn up, or the
    // kills never met a save.
    std::set<std::string> seen;
    for (int lane = 0; lane < kLanes; ++lane) {
        EXPECT_EQ(killed[static_cast<size_t>(lane)], kRunsPerLane)
            << "every run must die while saving, not after its script ended";
        for (int run = 0; run < kRunsPerLane; ++run) {
            const std::string where = "lane " + std::to_string(lane) + " run " + std::to_string(run);
            const e2e::fs::path copy = File("lane" + std::to_string(lane)) / ("run" + std::to_string(run));
            engine::KeyValueStore::SetCurrent(
                std::make_unique<engine::SqliteStore>((copy / "kill.db").string()));
            for (int slot = 1; slot <= 3; ++slot) {
                const int32_t state = SpriteData::GetTempCharacterSaveSlot(slot);
                const Look now{SpriteData::GetTempPartsData(slot), SpriteData::GetTempPartsData_ACC(slot),
                               SpriteData::GetTempHairColorData(slot)};
                auto is = [&](const Look& l) {
                    return now.base == l.base && now.acc == l.acc && now.hair == l.hair;
                };
                if (slot == 1) seen.insert(now.base);
                if (state == 1) {
                    EXPECT_TRUE(is(kFirst) || is(kSecond)) << where << " slot " << slot << ": " << now.base
                                                           << " | " << now.acc << " | " << now.hair;
                    EXPECT_EQ(SpriteData::GetTempLensColorData(slot), "2,2");
                } else {
                    ADD_FAILURE() << where << " slot " << slot << " lost its character (state " << state
                                  << ")";
                }
            }
        }
    }
    engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
