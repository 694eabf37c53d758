/*
 * Checks how the 40 save slots are written, read, deleted and set up, both in memory and in the
 * key-value store. Most tests put a look on the sprite manager, save it, and compare the slot as a
 * whole Record, once from the copy in memory and once read back from the store. Others write to
 * the store directly, to stand for an older or damaged one, and then run the start-up again. The
 * order matters there: the store comes first, then the set-up, then the comparison. The last test
 * records the reads of a load.
 */
#include "persistence/SpriteData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "app/Global.h"
#include "character/SpriteManager.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

// Pads to two digits, so slot 7 ends in "_07" and slot 40 in "_40".
std::string Key(const char* prefix, int slot) {
    return std::string(prefix) + (slot < 10 ? "_0" : "_") + std::to_string(slot);
}

// The generated comparison covers every member, so one wrong value makes the whole slot differ.
struct Record {
    std::string name, base, acc, etc, lens;
    int32_t hair, state, depth;
    bool operator==(const Record&) const = default;
};

// The state of a slot after the first start or a delete. Its defaults are not all zero: the hair
// is 3 and the lenses are "2,2".
const Record kEmpty{"Name", "0,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0", "", "", "2,2", 3, 0, 0};

// Reads the copy in memory. The calls must stay in the order of Record's members, since neighbours
// of the same type could be swapped without a compile error.
Record InMemory(int slot) {
    return {SpriteData::GetNameData(slot),          SpriteData::GetPartsData(slot),
            SpriteData::GetPartsData_ACC(slot),     SpriteData::GetPartsData_ETC(slot),
            SpriteData::GetLensColorData(slot),     SpriteData::GetHairColorData(slot),
            SpriteData::GetCharacterSaveSlot(slot), SpriteData::GetTopDepthData(slot)};
}

// The same slot read from the store through the Temp getters. Comparing both shows whether a write
// reached memory and store alike.
Record Stored(int slot) {
    return {SpriteData::GetTempNameData(slot),          SpriteData::GetTempPartsData(slot),
            SpriteData::GetTempPartsData_ACC(slot),     SpriteData::GetTempPartsData_ETC(slot),
            SpriteData::GetTempLensColorData(slot),     SpriteData::GetTempHairColorData(slot),
            SpriteData::GetTempCharacterSaveSlot(slot), SpriteData::GetTempTopDepthData(slot)};
}

// Sets the values one by one, without the character model, so a test can give a slot contents that
// no save would produce.
void Write(int slot, const Record& r) {
    SpriteData::SetNameData(slot, r.name);
    SpriteData::SetPartsData(slot, r.base);
    SpriteData::SetPartsData_ACC(slot, r.acc);
    SpriteData::SetPartsData_ETC(slot, r.etc);
    SpriteData::SetLensColorData(slot, r.lens);
    SpriteData::SetHairColorData(slot, r.hair);
    SpriteData::SetCharacterSaveSlot(slot, r.state);
    SpriteData::SetTopDepthData(slot, r.depth);
}

// What a save of the look in the first test gives under the name "Mia": lists joined with commas,
// and state 1 for full.
const Record kSaved{"Mia", "0,2,3,1,1,0,12,7,30,0,0,0,0,0,0,9", "4,9", "5", "1,16", 7, 1, 1};

class SpriteDataTest : public StoreTest {
protected:
    // The store must be there before PrepareSavedData writes the empty slots to it.
    void SetUp() override {
        StoreTest::SetUp();
        Global::PrepareSavedData();
        model_ = engine::Object::Create("SpriteManager")->AddComponent<SpriteManager>();
        SpriteManager::_incetance = model_;
        // The selections are static and outlive a test, so each one starts from this plain look.
        SetModel({0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {}, {2, 2}, 3, 0);
    }
    void TearDown() override {
        // Cleared because the static pointer would otherwise outlive the model, which goes away
        // with this fixture's world.
        SpriteManager::_incetance = nullptr;
        StoreTest::TearDown();
    }

    void SetModel(std::array<int, 16> base, std::vector<int> acc, std::vector<int> etc,
                  std::array<int, 2> lens, int hair, int depth) {
        SpriteManager::m_iCurrentBasePartsIndex = base;
        SpriteManager::lst_iCurrentAccPartsIndex = std::move(acc);
        SpriteManager::lst_iCurrentEtcPartsIndex = std::move(etc);
        SpriteManager::m_iCurrentLensColor = lens;
        SpriteManager::m_iCurrentHairColor = hair;
        // The depth belongs to the model object, while the other selections are static. A save
        // therefore needs the model only for this value.
        model_->iClothTopDepthState = depth;
    }

    engine::World world_;
    SpriteManager* model_ = nullptr;
};

TEST_F(SpriteDataTest, SaveWritesTheCurrentCharacterAndOverwriteReplacesAllButTheName) {
    SpriteData::SetNameData(12, "Mia");
    SetModel({0, 2, 3, 1, 1, 0, 12, 7, 30, 0, 0, 0, 0, 0, 0, 9}, {4, 9}, {5}, {1, 16}, 7, 1);
    SpriteData::SetCharacterSave(12);
    EXPECT_EQ(InMemory(12), kSaved);
    EXPECT_EQ(Stored(12), kSaved);

    // Every value a save takes from the look changes here. The empty lists show that old
    // accessories are replaced and not kept.
    SetModel({1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, {}, {2, 3}, 16, 0);
    SpriteData::SetCharacterSave(12);
    const Record overwritten{"Mia", "1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0", "", "", "2,3", 16, 1, 0};
    EXPECT_EQ(InMemory(12), overwritten);
    EXPECT_EQ(Stored(12), overwritten);
}

TEST_F(SpriteDataTest, SavingWithoutTheCharacterModelStoresDepthZero) {
    engine::LogCapture log;
    // Set to 1 first, so the 0 below can only come from the missing model.
    model_->iClothTopDepthState = 1;
    SpriteManager::_incetance = nullptr;
    SpriteData::SetCharacterSave(3);
    EXPECT_EQ(SpriteData::GetTempTopDepthData(3), 0);
    EXPECT_TRUE(log.Has("Saving a character without the character model; top depth saved as 0"));
}

TEST_F(SpriteDataTest, FirstStartGivesFortyEmptySlotsAndRaisesBothFlags) {
    for (int slot = 1; slot <= 40; ++slot) {
        EXPECT_EQ(InMemory(slot), kEmpty) << slot;
        EXPECT_EQ(Stored(slot), kEmpty) << slot;
    }
    EXPECT_EQ(Global::NEW_PLAYER_01(), 1);
    EXPECT_EQ(Global::NEW_PLAYER_02(), 1);
    // 40 slots x 8 values and two flags, each with its two guard entries.
    EXPECT_EQ(Store().Entries().size(), (40u * 8u + 2u) * 3u);
}

TEST_F(SpriteDataTest, EverySlotValueHasItsOwnKey) {
    const char* prefixes[] = {"CHAR_SAVE_NAME", "PARTS_BASE_SAVE",      "PARTS_ACC_SAVE",
                              "PARTS_ETC_SAVE", "PARTS_SAVE_LENSCOLOR", "PARTS_SAVE_HAIRCOLOR",
                              "CHAR_SAVE_SLOT", "DEPTH_SAVE_TOP"};
    for (int slot = 1; slot <= 40; ++slot) {
        // No value occurs twice, so two swapped or shared keys are noticed. Slot 7 gets "n7" to
        // "l7", 107, 207 and 307.
        const Record r{"n" + std::to_string(slot),
                       "b" + std::to_string(slot),
                       "a" + std::to_string(slot),
                       "e" + std::to_string(slot),
                       "l" + std::to_string(slot),
                       100 + slot,
                       200 + slot,
                       300 + slot};
        Write(slot, r);
    }
    // Reads only after all writes are done; a slot that wrote over the key of an earlier one would
    // otherwise go unseen.
    for (int slot = 1; slot <= 40; ++slot) {
        const std::string n = std::to_string(slot);
        EXPECT_EQ(Store().GetString(Key(prefixes[0], slot)), "n" + n);
        EXPECT_EQ(Store().GetString(Key(prefixes[1], slot)), "b" + n);
        EXPECT_EQ(Store().GetString(Key(prefixes[2], slot)), "a" + n);
        EXPECT_EQ(Store().GetString(Key(prefixes[3], slot)), "e" + n);
        EXPECT_EQ(Store().GetString(Key(prefixes[4], slot)), "l" + n);
        EXPECT_EQ(Store().GetInt(Key(prefixes[5], slot)), 100 + slot);
        EXPECT_EQ(Store().GetInt(Key(prefixes[6], slot)), 200 + slot);
        EXPECT_EQ(Store().GetInt(Key(prefixes[7], slot)), 300 + slot);
    }
    // Written out in full, so the key names are also checked without the Key helper. The named
    // accessors below must lead to the same values.
    EXPECT_EQ(Store().GetString("PARTS_SAVE_LENSCOLOR_07"), "l7");
    EXPECT_EQ(Store().GetInt("CHAR_SAVE_SLOT_40"), 240);
    EXPECT_EQ(SpriteData::PARTS_SAVE_LENSCOLOR_07(), "l7");
    EXPECT_EQ(SpriteData::CHAR_SAVE_SLOT_40(), 240);
}

TEST_F(SpriteDataTest, GlobalPreparesTheSlotsWhenItIsCreated) {
    // Replaces the store that the fixture has already prepared, so both flags are down again.
    StoreTest::SetUp();  // a fresh store again
    // A leftover in memory that the start-up must replace.
    SpriteData::m_CharSaveName[7] = "stale";
    // Adding the component is enough; the test does not call PrepareSavedData itself.
    engine::Object::Create("g_Global")->AddComponent<Global>();
    EXPECT_EQ(Global::NEW_PLAYER_01(), 1);
    EXPECT_EQ(Global::NEW_PLAYER_02(), 1);
    EXPECT_EQ(InMemory(7), kEmpty);
}

TEST_F(SpriteDataTest, SlotNumbersOutsideOneToFortyTouchNothing) {
    engine::LogCapture log;
    // A copy of the entries, so the comparison at the end covers values and guards alike.
    const auto before = Store().Entries();
    for (int slot : {0, -1, 41}) {
        SpriteData::SetNameData(slot, "x");
        SpriteData::SetCharacterSave(slot);
        SpriteData::SetCharacterDelete(slot);
        // Reading a slot that does not exist gives an empty text or 0, not the defaults of an
        // empty slot.
        EXPECT_EQ(SpriteData::GetNameData(slot), "");
        EXPECT_EQ(SpriteData::GetTempNameData(slot), "");
        EXPECT_EQ(SpriteData::GetTempCharacterSaveSlot(slot), 0);
    }
    EXPECT_EQ(Store().Entries(), before);
    EXPECT_TRUE(log.Has("SetNameData: no save slot 41, ignored"));
    EXPECT_TRUE(log.Has("SetCharacterSave: no save slot 0, ignored"));
    EXPECT_TRUE(log.Has("GetTempNameData: no save slot -1, ignored"));
    EXPECT_TRUE(log.Has("GetTempCharacterSaveSlot: no save slot 41, ignored"));
}

TEST_F(SpriteDataTest, EncodersJoinValuesWithCommas) {
    const int32_t base[16] = {0, 2, 3, 1, 1, 0, 12, 7, 30, 0, 0, 0, 0, 0, 0, 9};
    SpriteData::SetSaveParts(4, base);
    // An empty list is stored as an empty text, with no comma left over.
    SpriteData::SetSaveParts_ACC(4, std::vector<int32_t>{});
    SpriteData::SetSaveParts_ETC(4, std::vector<int32_t>{5, 12, 3});
    SpriteData::SetSaveLensColor(4, std::vector<int32_t>{2, 11});
    EXPECT_EQ(SpriteData::GetTempPartsData(4), "0,2,3,1,1,0,12,7,30,0,0,0,0,0,0,9");
    EXPECT_EQ(SpriteData::GetTempPartsData_ACC(4), "");
    EXPECT_EQ(SpriteData::GetTempPartsData_ETC(4), "5,12,3");
    EXPECT_EQ(SpriteData::GetTempLensColorData(4), "2,11");
    // Writes over the empty text from above and reads the copy in memory, which must follow the
    // encoder too.
    SpriteData::SetSaveParts_ACC(4, std::vector<int32_t>{4, 9});
    EXPECT_EQ(SpriteData::GetPartsData_ACC(4), "4,9");
}

TEST_F(SpriteDataTest, SavesGoToTheLowestEmptySlot) {
    // Without a slot number the save picks the slot itself and returns it.
    EXPECT_EQ(SpriteData::SetCharacterSave(), 1);
    EXPECT_EQ(SpriteData::SetCharacterSave(), 2);
    for (int i = 3; i <= 5; ++i) SpriteData::SetCharacterSave();
    // Makes a gap among the full slots 1 to 5. The next save has to fill it, and the one after
    // that goes on to 6.
    SpriteData::SetCharacterDelete(3);
    EXPECT_EQ(SpriteData::GetPossibleCharacterSlot(), 3);
    EXPECT_EQ(SpriteData::SetCharacterSave(), 3);
    EXPECT_EQ(SpriteData::SetCharacterSave(), 6);
}

TEST_F(SpriteDataTest, WithEverySlotFullASaveReturnsMinusOneAndWritesNothing) {
    for (int slot = 1; slot <= 40; ++slot) SpriteData::SetCharacterSave(slot);
    const auto before = Store().Entries();
    const int commits = Store().CommitCount();
    EXPECT_EQ(SpriteData::GetPossibleCharacterSlot(), -1);
    EXPECT_EQ(SpriteData::SetCharacterSave(), -1);
    EXPECT_EQ(Store().Entries(), before);
    // Equal entries alone would not rule out a commit that wrote the same values again.
    EXPECT_EQ(Store().CommitCount(), commits);
}

TEST_F(SpriteDataTest, SaveAndDeleteEachCommitOnce) {
    // Eight values with their guards make up a slot, yet a save or a delete must reach the store
    // in one commit.
    int commits = Store().CommitCount();
    SpriteData::SetCharacterSave(9);
    EXPECT_EQ(Store().CommitCount(), commits + 1);
    commits = Store().CommitCount();
    SpriteData::SetCharacterDelete(9);
    EXPECT_EQ(Store().CommitCount(), commits + 1);
}

TEST_F(SpriteDataTest, DeleteRestoresTheEmptyRecordInMemoryAndInTheStore) {
    Write(8, kSaved);
    SpriteData::SetCharacterDelete(8);
    EXPECT_EQ(InMemory(8), kEmpty);
    // Reads the slots from the store again, so the second comparison covers what was written
    // there.
    SpriteData::LoadAllSlots();  // as after a restart
    EXPECT_EQ(InMemory(8), kEmpty);
}

TEST_F(SpriteDataTest, DeleteTellsSubscribersOnceTheNameIsBack) {
    Write(8, kSaved);
    std::vector<std::string> seen;
    const int subscription = SpriteData::SubscribeSlotDeleted(
        [&](int slot) { seen.push_back(std::to_string(slot) + ":" + SpriteData::GetNameData(slot)); });
    // The subscriber reads the name inside the callback, so "8:Name" shows that the record was
    // reset before anyone was told.
    SpriteData::SetCharacterDelete(8);
    SpriteData::UnsubscribeSlotDeleted(subscription);
    // The second delete comes after the subscription has ended and must add nothing to the list.
    SpriteData::SetCharacterDelete(8);
    EXPECT_EQ(seen, std::vector<std::string>{"8:Name"});
}

TEST_F(SpriteDataTest, ATypedNameStaysThroughSavesAndGoesWithADelete) {
    // The name is given while the slot is still empty, so neither the first save nor the overwrite
    // may reset it.
    SpriteData::SetNameData(2, "Hana");
    SpriteData::SetCharacterSave(2);
    EXPECT_EQ(SpriteData::GetNameData(2), "Hana");
    SpriteData::SetCharacterSave(2);  // overwrite of a full slot
    EXPECT_EQ(SpriteData::GetNameData(2), "Hana");
    EXPECT_EQ(SpriteData::GetCharacterSaveSlot(2), 1);
    SpriteData::SetCharacterDelete(2);
    EXPECT_EQ(SpriteData::GetNameData(2), "Name");
    EXPECT_EQ(SpriteData::GetCharacterSaveSlot(2), 0);
}

TEST_F(SpriteDataTest, ASecondStartOnlyLoads) {
    Write(1, kSaved);
    const auto before = Store().Entries();
    const int commits = Store().CommitCount();
    // Makes the load visible: the stored name has to replace this one, while entries and commits
    // stay unchanged because both flags are already up.
    SpriteData::m_CharSaveName[1] = "stale";
    Global::PrepareSavedData();
    EXPECT_EQ(Store().Entries(), before);
    EXPECT_EQ(Store().CommitCount(), commits);
    EXPECT_EQ(InMemory(1), kSaved);
}

TEST_F(SpriteDataTest, TamperedSlotValuesLoadAsTheirDefaults) {
    Write(6, kSaved);
    // Written past the guard code, so the old guards no longer fit these two values.
    Store().SetString("CHAR_SAVE_NAME_06", "Hacked");
    Store().SetInt("PARTS_SAVE_HAIRCOLOR_06", 99);
    Global::PrepareSavedData();
    Record expected = kSaved;
    // A failed guard gives an empty text or 0, not the "Name" and 3 of an empty slot. The other
    // six values stay as saved.
    expected.name = "";
    expected.hair = 0;
    EXPECT_EQ(InMemory(6), expected);
}

// Does not run the set-up beforehand, so each test can first fill the store as an older one would
// have been.
class OldStoreTest : public StoreTest {};

TEST_F(OldStoreTest, AStoreOfTwentySlotsGetsOnlySlotsTwentyOneToFortySetUp) {
    // As left by a release with 20 slots: the first flag raised, slots 1 to 20,
    // among them empty ones that carry a typed name (the name is stored before
    // the save), which a set-up starting below 21 would wipe.
    Record namedEmpty = kEmpty;
    namedEmpty.name = "Rin";
    // Odd slots are full, multiples of 4 are empty with a typed name, and the other even slots are
    // plain empty: 1 full, 2 empty, 3 full, 4 named.
    auto old = [&](int slot) { return slot % 2 ? kSaved : (slot % 4 == 0 ? namedEmpty : kEmpty); };
    Global::NEW_PLAYER_01(1);
    for (int slot = 1; slot <= 20; ++slot) Write(slot, old(slot));
    Global::PrepareSavedData();
    for (int slot = 1; slot <= 20; ++slot) EXPECT_EQ(InMemory(slot), old(slot)) << slot;
    // Slot 20 is the last one to be kept and carries a typed name, so a set-up starting one slot
    // too early would wipe it.
    EXPECT_EQ(Stored(20), namedEmpty);
    for (int slot = 21; slot <= 40; ++slot) EXPECT_EQ(InMemory(slot), kEmpty) << slot;
    EXPECT_EQ(Global::NEW_PLAYER_02(), 1);
}

TEST_F(OldStoreTest, FullSlotsAboveTwentyAreKeptBySecondFlagSetUp) {
    Global::NEW_PLAYER_01(1);
    // The second flag is still down while slot 25 is full, so the set-up must look at each slot
    // before it writes defaults. Slot 26 beside it still gets them.
    Write(25, kSaved);
    Global::PrepareSavedData();
    EXPECT_EQ(InMemory(25), kSaved);
    EXPECT_EQ(InMemory(26), kEmpty);
}

// Records which keys are read, to check the order of the start-up load.
class RecordingStore : public engine::MemoryStore {
public:
    // Keys in the order they were asked for, those of the guards included.
    std::vector<std::string> reads;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) override {
        reads.emplace_back(key);
        return MemoryStore::GetInt(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override {
        reads.emplace_back(key);
        return MemoryStore::GetString(key, defaultValue);
    }
};

TEST(SpriteDataLoad, ReadsEachSlotsValuesInOrder) {
    auto store = std::make_unique<RecordingStore>();
    // Kept from before the move, to read the record after the store has been handed over.
    RecordingStore* recording = store.get();
    engine::KeyValueStore::SetCurrent(std::move(store));
    SpriteData::LoadAllSlots();
    std::vector<std::string> values;
    // Leaves out the guard entries, so only the order of the values themselves is tested.
    for (const std::string& key : recording->reads)
        if (key.find("_encryption_check") == std::string::npos && key.find("_used_key") == std::string::npos)
            values.push_back(key);
    // 40 slots with 8 values each. Slot 2 therefore takes places 8 to 15, which are cut out below.
    ASSERT_EQ(values.size(), 320u);
    const std::vector<std::string> slot2(values.begin() + 8, values.begin() + 16);
    EXPECT_EQ(slot2, (std::vector<std::string>{"CHAR_SAVE_NAME_02", "PARTS_BASE_SAVE_02", "PARTS_ACC_SAVE_02",
                                               "PARTS_ETC_SAVE_02", "PARTS_SAVE_LENSCOLOR_02",
                                               "PARTS_SAVE_HAIRCOLOR_02", "CHAR_SAVE_SLOT_02",
                                               "DEPTH_SAVE_TOP_02"}));
    // Together with the count, this shows that the load runs through to the last value of slot 40.
    EXPECT_EQ(values.back(), "DEPTH_SAVE_TOP_40");
}

}  // namespace
