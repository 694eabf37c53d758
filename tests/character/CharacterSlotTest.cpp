/*
 * Checks how CharacterSlot::Decode turns saved texts and numbers into a slot: good values are
 * kept, and a bad one is replaced by the empty slot's value or, in an item list, dropped. However
 * many values are bad, a record gives one warning. The log capture has to exist before Decode
 * runs, or the warning would be missed.
 */
#include <gtest/gtest.h>

#include "character/CharacterSlot.h"
#include "engine/Log.h"

using Base = std::array<int, kBasePartsCount>;

TEST(CharacterSlot, DecodesAWellFormedRecordQuietly) {
    engine::LogCapture log;
    // An empty item list is well formed and means nothing is worn, so it gives no warning.
    auto s = CharacterSlot::Decode(4, "0,2,3,1,1,0,12,7,30,0,0,0,0,0,0,9", "5,16", 7, 1, "5,12,3", "");
    EXPECT_EQ(s.base, (Base{0, 2, 3, 1, 1, 0, 12, 7, 30, 0, 0, 0, 0, 0, 0, 9}));
    EXPECT_EQ(s.lensColor, (std::array<int, 2>{5, 16}));
    EXPECT_EQ(s.hairColor, 7);
    EXPECT_EQ(s.topDepth, 1);
    EXPECT_EQ(s.acc, (std::vector<int>{5, 12, 3}));
    EXPECT_TRUE(s.etc.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(CharacterSlot, DamagedFieldsTakeTheEmptySlotsValues) {
    struct Case {
        const char *base, *lens, *acc;
        Base wantBase;
        std::array<int, 2> wantLens;
        std::vector<int> wantAcc;
    };
    // The entries left out are 0, so make-up is 0 here, unlike the start character's 2.
    const Base empty{0, 1, 1, 1, 1};
    // In turn: no text, too few values, an unreadable one, one too many, and bad list entries.
    // Good values keep their position, so "4,9,3" is filled up with 1, 1 and zeros. The space in
    // "3, 4" makes the second lens colour unreadable, so it becomes 2.
    for (const Case& c : {
             Case{"", "", "", empty, {2, 2}, {}},
             Case{"4,9,3", "7", "", {4, 9, 3, 1, 1}, {7, 2}, {}},
             Case{"4,x,3,1,1,0,0,0,0,0,0,0,0,0,0,5",
                  "3,2",
                  "",
                  {4, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5},
                  {3, 2},
                  {}},
             Case{"1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1",
                  "3, 4",
                  "",
                  {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                  {3, 2},
                  {}},
             Case{"0,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0", "2,2", "5,,8,9z,2", empty, {2, 2}, {5, 8, 2}},
         }) {
        engine::LogCapture log;
        auto s = CharacterSlot::Decode(9, c.base, c.lens, 3, 0, c.acc, "");
        SCOPED_TRACE(c.base);
        EXPECT_EQ(s.base, c.wantBase);
        EXPECT_EQ(s.lensColor, c.wantLens);
        EXPECT_EQ(s.acc, c.wantAcc);
        EXPECT_EQ(
            log.Count(
                "Slot 9 holds a damaged record; its missing or bad values are drawn as the empty slot's"),
            1);
    }
}

TEST(CharacterSlot, ColoursNoChipGivesTakeTheEmptySlotsColours) {
    struct Case {
        const char* lens;
        int hair;
        std::array<int, 2> wantLens;
        int wantHair;
    };
    for (const Case& c :
         {Case{"5,16", 0, {5, 16}, 3}, Case{"0,9", 17, {2, 9}, 3}, Case{"4,-2", 1, {4, 2}, 1}}) {
        engine::LogCapture log;
        auto s = CharacterSlot::Decode(9, "0,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0", c.lens, c.hair, 0, "", "");
        SCOPED_TRACE(c.lens);
        EXPECT_EQ(s.lensColor, c.wantLens);
        EXPECT_EQ(s.hairColor, c.wantHair);
        EXPECT_EQ(
            log.Count(
                "Slot 9 holds a damaged record; its missing or bad values are drawn as the empty slot's"),
            1);
    }
}
