// A player's game killed in the middle of saving: a child process saves and
// deletes characters without pause and is killed at a random moment; the store
// must then hold every slot wholly as one record that was written, with every
// guard intact.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "app/Global.h"
#include "character/SpriteManager.h"
#include "engine/Log.h"
#include "engine/SqliteStore.h"
#include "engine/World.h"
#include "persistence/GuardedStore.h"
#include "persistence/SpriteData.h"

namespace {

namespace fs = std::filesystem;

// One look, in the form the child loads into SpriteManager's current selection before a save.
// Expected turns the same data into the text that the store must hold afterwards.
struct Character {
    std::array<int, 16> base;
    std::vector<int> acc, etc;
    std::array<int, 2> lens;
    int hair, depth;
};

// The looks differ from each other, and from the empty slot, in base, lens and hair, so a slot
// holding values of two different records matches none of them.
const Character kCharacters[] = {
    {{0, 2, 3, 1, 1, 0, 12, 7, 30, 0, 0, 0, 0, 0, 0, 9}, {4, 9}, {5}, {1, 16}, 7, 1},
    {{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {}, {2, 3}, 16, 0},
    {{2, 5, 8, 4, 3, 1, 40, 22, 0, 11, 0, 0, 6, 14, 3, 2},
     {1, 2, 3, 4, 5, 6, 7, 8},
     {9, 10, 11},
     {12, 12},
     1,
     1},
};

// The eight stored values of a slot as text, in a fixed order.
using Slot = std::array<std::string, 8>;

// Puts a comma before each value but the first: {4, 9} gives "4,9" and an empty list gives "".
std::string Joined(const std::vector<int>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

// The order must follow the prefixes in CheckStore. The name is "Name" because the child never
// types one, and "1" is the slot state that a save leaves.
Slot Expected(const Character& c) {
    return {"Name",
            Joined({c.base.begin(), c.base.end()}),
            Joined(c.acc),
            Joined(c.etc),
            Joined({c.lens.begin(), c.lens.end()}),
            std::to_string(c.hair),
            "1",
            std::to_string(c.depth)};
}

// What the first-run set-up and a delete write: state "0" in the seventh place, with hair "3" and
// lenses "2,2".
const Slot kEmptySlot{"Name", "0,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0", "", "", "2,2", "3", "0", "0"};

// Pads to two digits: slot 7 ends in "_07", slot 12 in "_12".
std::string Key(const char* prefix, int slot) {
    return std::string(prefix) + (slot < 10 ? "_0" : "_") + std::to_string(slot);
}

// Reads one guarded value straight from the file, failing the test when its
// guard does not hold. Absent reads as nullopt.
std::optional<std::string> ReadGuarded(engine::SqliteStore& store, const std::string& key, bool isInt) {
    if (!store.HasKey(key)) {
        // A guard without its value would mean that only part of a write reached the file.
        EXPECT_FALSE(store.HasKey(key + "_encryption_check")) << key;
        return std::nullopt;
    }
    const std::string value = isInt ? std::to_string(store.GetInt(key)) : store.GetString(key);
    // The default of -1 makes a missing position fail the range check below; a default of 0 would
    // pass as a real position.
    const int position = store.GetInt(key + "_used_key", -1);
    EXPECT_TRUE(position >= 0 && position < 5) << key;
    if (position >= 0 && position < 5) {
        // The guard is worked out again from the type word, the position and the value as text,
        // which is why integers were turned into text above.
        EXPECT_EQ(store.GetString(key + "_encryption_check"),
                  GuardedStore::Guard(isInt ? "int" : "string", position, value))
            << key;
    }
    return value;
}

// Runs in the child and never returns, so the child cannot fall back into the test runner. The
// set-up comes first, so an early kill can land inside it.
[[noreturn]] void SaveAndDeleteForever(const std::string& path, unsigned seed) {
    engine::Log::SetQuiet(true);
    engine::World world;
    // The store is opened here, after the fork, because an SQLite connection must not be carried
    // from a parent into its child.
    engine::KeyValueStore::SetCurrent(std::make_unique<engine::SqliteStore>(path));
    SpriteManager::_incetance = engine::Object::Create("SpriteManager")->AddComponent<SpriteManager>();
    Global::PrepareSavedData();
    std::mt19937 random(seed);
    for (;;) {
        const int slot = static_cast<int>(random() % 40) + 1;
        if (random() % 3 == 0) {
            SpriteData::SetCharacterDelete(slot);
            continue;
        }
        const Character& c = kCharacters[random() % std::size(kCharacters)];
        // A save takes its data from these current selections, so they are filled before
        // SetCharacterSave is called.
        SpriteManager::m_iCurrentBasePartsIndex = c.base;
        SpriteManager::lst_iCurrentAccPartsIndex = c.acc;
        SpriteManager::lst_iCurrentEtcPartsIndex = c.etc;
        SpriteManager::m_iCurrentLensColor = c.lens;
        SpriteManager::m_iCurrentHairColor = c.hair;
        SpriteManager::_incetance->iClothTopDepthState = c.depth;
        SpriteData::SetCharacterSave(slot);
    }
}

// Compares all eight values together, so a slot that mixes an old and a new record is refused even
// when each value is valid by itself.
bool IsWrittenRecord(const Slot& values) {
    bool known = values == kEmptySlot;
    for (const Character& c : kCharacters) known = known || values == Expected(c);
    return known;
}

void CheckStore(const std::string& path, int round) {
    SCOPED_TRACE("round " + std::to_string(round));
    engine::SqliteStore store(path);
    ASSERT_FALSE(store.InMemoryOnly());
    ASSERT_TRUE(store.MovedAsidePath().empty());
    const auto firstRun = ReadGuarded(store, "NEW_PLAYER_01", true);
    const char* prefixes[] = {"CHAR_SAVE_NAME", "PARTS_BASE_SAVE",      "PARTS_ACC_SAVE",
                              "PARTS_ETC_SAVE", "PARTS_SAVE_LENSCOLOR", "PARTS_SAVE_HAIRCOLOR",
                              "CHAR_SAVE_SLOT", "DEPTH_SAVE_TOP"};
    const bool isInt[] = {false, false, false, false, false, true, true, true};
    for (int slot = 1; slot <= 40; ++slot) {
        Slot values;
        int present = 0;
        for (size_t i = 0; i < 8; ++i) {
            const auto value = ReadGuarded(store, Key(prefixes[i], slot), isInt[i]);
            present += value.has_value();
            values[i] = value.value_or("");
        }
        if (present == 0 && firstRun != "1") continue;  // killed before the set-up reached it
        // A slot with one to seven values fails at any time. Once the first flag reads "1", a slot
        // with none fails too.
        ASSERT_EQ(present, 8) << "slot " << slot;
        EXPECT_TRUE(IsWrittenRecord(values))
            << "slot " << slot << " holds a record that was never written: " << values[1];
    }
}

// All rounds use the same file, so each child goes on from what the last kill left. The seed is
// put in the trace to let a failing run draw the same numbers again.
TEST(SlotCrash, AKilledGameLeavesEverySlotWhole) {
    const fs::path dir = fs::temp_directory_path() / ("velumi-crash-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "velumi.db").string();
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        const unsigned childSeed = static_cast<unsigned>(random());
        const pid_t child = fork();
        // A failed fork returns -1, and kill(-1, SIGKILL) would hit every process this user may
        // signal, so the test has to stop here.
        ASSERT_GE(child, 0);
        if (child == 0) SaveAndDeleteForever(path, childSeed);
        // The first rounds hit the first-run set-up, later ones the saves.
        const auto delay = std::chrono::microseconds(random() % (round < 3 ? 20000 : 120000));
        // The wait is below 20 ms in rounds 0 to 2 and below 120 ms after that.
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that its file locks are released before
        // CheckStore opens the file.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";
        CheckStore(path, round);
        // An ASSERT inside CheckStore leaves only that function, so the loop has to look for
        // failures itself.
        if (HasFatalFailure() || HasFailure()) break;
    }

    // A start after the last crash finishes the set-up and loads whole slots.
    engine::KeyValueStore::SetCurrent(std::make_unique<engine::SqliteStore>(path));
    // Loads the slots into memory as well; the getters below read that copy. Here no slot may be
    // missing, whatever the last kill interrupted.
    Global::PrepareSavedData();
    for (int slot = 1; slot <= 40; ++slot) {
        const Slot loaded{SpriteData::GetNameData(slot),
                          SpriteData::GetPartsData(slot),
                          SpriteData::GetPartsData_ACC(slot),
                          SpriteData::GetPartsData_ETC(slot),
                          SpriteData::GetLensColorData(slot),
                          std::to_string(SpriteData::GetHairColorData(slot)),
                          std::to_string(SpriteData::GetCharacterSaveSlot(slot)),
                          std::to_string(SpriteData::GetTopDepthData(slot))};
        EXPECT_TRUE(IsWrittenRecord(loaded)) << "slot " << slot;
    }
    engine::KeyValueStore::SetCurrent(nullptr);
    // With an error code, remove_all reports a failed clean-up there instead of throwing.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
