/*
 * Writes values through the accessors of Global, SpriteData and UIShopManager, then inspects or
 * alters the raw entries through Store() and reads them back. An accessor called with an argument
 * writes, and without one it reads. A guarded value takes three entries: the value, an MD5 digest,
 * and the position of the table text that went into the digest. A read that finds the three out of
 * step gives the default, 0 or an empty text. The guard texts come from settings held by
 * GuardedStore itself, so replacing them changes how values already stored are read.
 */
#include "persistence/GuardedStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "StoreFixture.h"
#include "app/Global.h"
#include "app/IntroManager.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "rewards/UIShopManager.h"
#include "util/Utility.h"

namespace {

using GuardedStoreTest = StoreTest;

// The entry check comes after the reads, so it also shows that reading an absent value does not
// create it.
TEST_F(GuardedStoreTest, FreshStoreReadsDefaultsAndWritesNothing) {
    EXPECT_EQ(Global::BGM_CHK(), 0);
    EXPECT_EQ(Global::SFX_CHK(), 0);
    EXPECT_EQ(Global::BGM_INDEX(), 0);
    EXPECT_EQ(Global::NEW_PLAYER_01(), 0);
    EXPECT_EQ(IntroManager::SELECT_LANGUAGE(), 0);
    EXPECT_EQ(SpriteData::CHAR_SAVE_NAME_01(), "");
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 0);
    EXPECT_TRUE(Store().Entries().empty());
}

// One commit has to carry all three entries: a value stored apart from its guard would read as the
// default.
TEST_F(GuardedStoreTest, GuardedWriteStoresValueDigestAndTablePositionInOneCommit) {
    Global::BGM_CHK(1);
    EXPECT_EQ(Store().CommitCount(), 1);
    ASSERT_EQ(Store().Entries().size(), 3u);
    EXPECT_EQ(Store().GetInt("BGM_CHK"), 1);
    // The fallback of -1 keeps a missing entry apart from position 0, which is valid. The range is
    // asserted, not just expected, because the position indexes keyTable further down.
    const int position = Store().GetInt("BGM_CHK_used_key", -1);
    ASSERT_GE(position, 0);
    ASSERT_LE(position, 4);
    const std::string check = Store().GetString("BGM_CHK_encryption_check");
    // An MD5 digest is 16 bytes, so 32 digits in hex. The case matters because digests are
    // compared as text.
    EXPECT_EQ(check.size(), 32u);
    EXPECT_TRUE(std::all_of(check.begin(), check.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    })) << check;
    // The digest is built by hand here, not with GuardedStore::Guard, so the format itself is
    // checked: type word, private key, table text and value, joined by underscores. The value 1
    // ends the text as "_1".
    const GuardSettings& settings = GuardSettings::Default();
    EXPECT_EQ(check, Utility::Md5Sum("int_" + settings.privateKey + "_" +
                                     settings.keyTable[static_cast<size_t>(position)] + "_1"));
    EXPECT_EQ(Global::BGM_CHK(), 1);
}

// The guards of values players already have on their disks. Any change to the
// private key, a table text or the way a guard is made would read every saved
// value as its default, so the digests are pinned as the released game made
// them: BGM_CHK = 1 and a slot name "Name" at each table position.
TEST_F(GuardedStoreTest, TheShippedGuardTextsStillMakeTheReleasedDigests) {
    // The row is the table position; the first column guards the integer, the second the text.
    const char* const released[5][2] = {
        {"2da644f1298554f3e9a84cba9bd66a45", "785ec601bd715713aa2cc1c84b2168d7"},
        {"64de8e2862f74fbbe64f972e46f544b5", "8f1a9baab188be5e2a5d6bb49824c991"},
        {"8209064da0837de38eb5dce13233bde2", "882a70d1c72c2150200d60b902db394b"},
        {"5f65b32f9e4e253b3a5757cc6ffb4adf", "3fee619049750f04d530a5e22e2cc39a"},
        {"e3ffe40246cf1da6f8a5eaa49c584c0e", "571d9cf951987e79f2ba5f33fd4a19bb"},
    };
    for (int position = 0; position < 5; ++position) {
        EXPECT_EQ(GuardedStore::Guard("int", position, "1"), released[position][0]) << position;
        EXPECT_EQ(GuardedStore::Guard("string", position, "Name"), released[position][1]) << position;

        // A value written by the released game reads back.
        Store().SetInt("BGM_CHK", 1);
        // The three entries are set directly because the accessor draws a position of its own, and
        // each of the five has to be read in turn.
        Store().SetString("BGM_CHK_encryption_check", released[position][0]);
        Store().SetInt("BGM_CHK_used_key", position);
        EXPECT_EQ(Global::BGM_CHK(), 1) << position;
    }
}

// Every position of the table is drawn, with the game's random source and
// without it (tools), never only some of them.
TEST_F(GuardedStoreTest, EveryTablePositionIsDrawn) {
    for (bool withWorld : {true, false}) {
        SCOPED_TRACE(withWorld ? "game" : "tool");
        std::optional<engine::World> world;
        if (withWorld) {
            world.emplace();
            // The fixed seed makes the draws of the game round repeatable. The world lasts for
            // that round only, so the second round runs without one.
            world->SeedRandom(20261223);
        }
        std::set<int> drawn;
        // With even odds, a given position is missed by all 200 writes with a chance of 0.8^200,
        // about 4 in 10^20, so a gap in the set means a position that cannot be drawn.
        for (int i = 0; i < 200; ++i) {
            Global::BGM_INDEX(i);
            // A write that left no position would put -1 in the set and fail the comparison.
            drawn.insert(Store().GetInt("BGM_INDEX_used_key", -1));
        }
        EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4}));
    }
}

// The type word for text is "string", and the value enters the digest as its raw UTF-8 bytes, with
// no escaping of the Korean letters or the space.
TEST_F(GuardedStoreTest, TextValuesAreGuardedAsTheirUtf8Text) {
    SpriteData::CHAR_SAVE_NAME_05("민지 Mia");
    const int position = Store().GetInt("CHAR_SAVE_NAME_05_used_key");
    const GuardSettings& settings = GuardSettings::Default();
    EXPECT_EQ(Store().GetString("CHAR_SAVE_NAME_05_encryption_check"),
              Utility::Md5Sum("string_" + settings.privateKey + "_" +
                              settings.keyTable[static_cast<size_t>(position)] + "_민지 Mia"));
    EXPECT_EQ(SpriteData::CHAR_SAVE_NAME_05(), "민지 Mia");
    // An empty name has to replace the stored one, not be taken for "nothing to write".
    SpriteData::CHAR_SAVE_NAME_05("");
    EXPECT_EQ(SpriteData::CHAR_SAVE_NAME_05(), "");
}

// The default is 0, so getting -7 back shows that the guard matched and the sign was kept.
TEST_F(GuardedStoreTest, NegativeIntegersRoundTrip) {
    Global::BGM_INDEX(-7);
    EXPECT_EQ(Global::BGM_INDEX(), -7);
}

// Every value starts out different from its default, so a default read afterwards can only come
// from the change made to its entries. Each of the five is altered in another way.
TEST_F(GuardedStoreTest, ValuesChangedOutsideTheGameReadAsDefaults) {
    Global::BGM_CHK(1);
    Global::SFX_CHK(1);
    Global::BGM_INDEX(2);
    SpriteData::PARTS_BASE_SAVE_03("0,2,3,1,1,0,12,7,30,0,0,0,0,0,0,9");
    SpriteData::CHAR_SAVE_SLOT_04(1);

    Store().SetInt("BGM_CHK", 5);                   // value edited, guard left
    Store().DeleteKey("SFX_CHK_encryption_check");  // guard removed
    Store().SetString("BGM_INDEX", "2");            // same value, other type
    Store().SetString("PARTS_BASE_SAVE_03", "9,9,9");
    // Adding 1 modulo 5 gives a different position that is still in range, 4 becoming 0 for
    // example. The range check passes, and it is the digest that no longer matches.
    Store().SetInt("CHAR_SAVE_SLOT_04_used_key",  // another table text
                   (Store().GetInt("CHAR_SAVE_SLOT_04_used_key") + 1) % 5);

    EXPECT_EQ(Global::BGM_CHK(), 0);
    EXPECT_EQ(Global::SFX_CHK(), 0);
    EXPECT_EQ(Global::BGM_INDEX(), 0);
    EXPECT_EQ(SpriteData::PARTS_BASE_SAVE_03(), "");
    EXPECT_EQ(SpriteData::CHAR_SAVE_SLOT_04(), 0);
}

TEST_F(GuardedStoreTest, DamagedTablePositionReadsDefaultWithALogLine) {
    engine::LogCapture log;
    // -1 and 5 lie just outside the valid 0 to 4. They have to be caught before they are used as
    // an index into the table.
    for (int position : {-1, 5, 1000}) {
        // Written afresh in each round, so the position is the only thing wrong.
        Global::BGM_CHK(1);
        Store().SetInt("BGM_CHK_used_key", position);
        EXPECT_EQ(Global::BGM_CHK(), 0) << position;
    }
    EXPECT_EQ(log.Count("Stored value BGM_CHK has a damaged guard; reading its default"), 3);
}

TEST_F(GuardedStoreTest, ValuesWrittenUnderOtherGuardTextsReadAsDefaults) {
    Global::BGM_CHK(1);
    // The replacement key has 20 letters, the length the settings require; a key of another length
    // would be refused and the old guard would still match.
    GuardSettings other = GuardSettings::Default();
    other.privateKey = "abcdefghijklmnopqrst";
    GuardedStore::SetSettings(other);
    EXPECT_EQ(Global::BGM_CHK(), 0);
    // Under the new settings a write and a read agree again, so only values from before the change
    // are lost.
    Global::SFX_CHK(1);
    EXPECT_EQ(Global::SFX_CHK(), 1);
}

TEST_F(GuardedStoreTest, GuardSettingsOfTheWrongLengthsAreRefused) {
    engine::LogCapture log;
    GuardSettings shortKey = GuardSettings::Default();
    shortKey.privateKey = "too short";
    GuardSettings longTableText = GuardSettings::Default();
    longTableText.keyTable[2] = "ninechars";
    // Each copy has a single bad field, one too short and one too long, so neither check can hide
    // behind the other. The current settings must stay whole, not be taken over in part.
    for (const GuardSettings& bad : {shortKey, longTableText}) {
        GuardedStore::SetSettings(bad);
        EXPECT_EQ(GuardedStore::Settings().privateKey, GuardSettings::Default().privateKey);
        EXPECT_EQ(GuardedStore::Settings().keyTable, GuardSettings::Default().keyTable);
    }
    EXPECT_EQ(log.Count("Guard settings need a 20-character private key and five 8-character table keys; "
                        "keeping the current ones"),
              2);
    // Length counts characters, not bytes; counting bytes would refuse this table text as 24 long.
    GuardSettings hangul = GuardSettings::Default();
    hangul.keyTable[0] = "가나다라마바사아";  // 8 characters, 24 bytes
    EXPECT_TRUE(hangul.IsValid());
}

TEST_F(GuardedStoreTest, ShopKeysArePlain) {
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 0);
    UIShopManager::SPECIAL_POINT(120);
    UIShopManager::SPECIAL_ONEPICE_56(1);
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 120);
    EXPECT_EQ(UIShopManager::SPECIAL_ONEPICE_56(), 1);
    // Two writes leave two entries, where guarded values would leave six.
    ASSERT_EQ(Store().Entries().size(), 2u);
    EXPECT_EQ(Store().GetInt("SPECIAL_POINT"), 120);
    EXPECT_EQ(Store().GetInt("SPECIAL_ONEPICE_56"), 1);
    Store().SetInt("SPECIAL_POINT", 99999);  // no guard to fail
    EXPECT_EQ(UIShopManager::SPECIAL_POINT(), 99999);
}

}  // namespace
