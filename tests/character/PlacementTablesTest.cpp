/*
 * Checks the placement data and its lookup functions directly, with no character or scene
 * involved. The first test walks the rows of each table and counts how often an item is listed,
 * which the lookups depend on to have one clear answer. The others ask for chosen items and
 * compare the offsets. Eye lines, lenses and the second mouth layer have functions of their own
 * and are tested apart from the general lookup. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "character/PlacementTables.h"

namespace {

// An empty expected means that the lookup must find no row, which is not the same as a row with
// offset 0.
struct Case {
    PartsType category;
    int item;
    std::optional<Placement> expected;
};

// Builds the label for failure messages from the category's name and the item number, since many
// cases pass through the same checks.
std::string Describe(const Case& c) {
    return std::string(PartsTypeName(c.category)) + " " + std::to_string(c.item);
}

// A failed ASSERT leaves only this helper, not the test that called it, so the remaining cases
// still run. It also keeps the code below from reading an empty optional.
void ExpectPlacement(std::optional<Placement> actual, std::optional<Placement> expected,
                     const std::string& what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    // Both sides are empty here, because the line above has already matched them.
    if (!expected) return;
    EXPECT_EQ(actual->x, expected->x) << what;
    EXPECT_EQ(actual->y, expected->y) << what;
}

}  // namespace

// A typo in the data (a range written 13-81 instead of 13-18, a row pasted twice)
// shows up as an item listed twice, or not at all.
TEST(PlacementTables, EveryItemOfEveryRangeIsListedExactlyOnce) {
    // The loops below can only check tables that are present, so a table that is missing
    // altogether is caught by this count.
    ASSERT_EQ(PlacementTables::Tables().size(), 15u);
    for (const auto& table : PlacementTables::Tables()) {
        // Starts empty for each table, because the same item number can occur in several
        // categories.
        std::map<int, int> listed;
        // Both ends of a range belong to it: 13-18 adds one to six items. An item seen for the
        // first time starts at 0.
        for (const auto& row : table.rows)
            for (const auto& range : row.items.Ranges())
                for (int item = range.first; item <= range.last; ++item) ++listed[item];
        // Reading an item that no row lists adds it to the map with count 0, so a gap fails as 0
        // against 1. The items added this way lie between first and last, so they do not upset the
        // next loop.
        for (int item = table.first; item <= table.last; ++item)
            EXPECT_EQ(listed[item], 1) << PartsTypeName(table.category) << " item " << item;
        // Catches what the loop above cannot see: a range written too long, with items before
        // first or after last.
        for (const auto& [item, times] : listed)
            EXPECT_TRUE(item >= table.first && item <= table.last)
                << PartsTypeName(table.category) << " lists item " << item << " outside its range";
    }

    // Second mouth layers are kept in separate rows and counted the same way. There is no search
    // for gaps, because a mouth may have no second layer, as mouth 7 does.
    std::map<int, int> mouths;
    for (const auto& row : PlacementTables::MouthLoseRows())
        for (const auto& range : row.items.Ranges())
            for (int item = range.first; item <= range.last; ++item) ++mouths[item];
    for (const auto& [item, times] : mouths) {
        EXPECT_EQ(times, 1) << "mouth " << item << " has more than one second layer";
        // Mouth numbers run from 1 to 32, so a row naming 0 or 33 fails here.
        EXPECT_TRUE(item >= 1 && item <= 32) << "mouth " << item;
    }
}

TEST(PlacementTables, LookupGivesTheRowThatListsTheItem) {
    // The expected offsets are written out by hand, so changing a table row that covers one of
    // these items means changing the case too. Several cases come in pairs around the end of a
    // table: top 144 still has a row and top 145 has none. Accessories 17 and 18 mirror each other
    // at x 46 and -46.
    const Case cases[] = {
        // Edge cases of the tables.
        {PartsType::CLOTH_TOP, 11, Placement{-6, 214}},
        {PartsType::CLOTH_TOP, 144, Placement{0, 200}},
        {PartsType::CLOTH_TOP, 145, std::nullopt},
        {PartsType::CLOTH_PANTS, 0, Placement{0, 162}},
        {PartsType::CLOTH_PANTS, 101, Placement{0, 158}},
        {PartsType::CLOTH_PANTS, 102, std::nullopt},
        {PartsType::CLOTH_SOCKS, 55, Placement{18, 142}},
        {PartsType::MAKEUP, 46, Placement{-28, 248}},
        {PartsType::MAKEUP, 47, Placement{28, 248}},
        {PartsType::ACC, 17, Placement{46, 316}},
        {PartsType::ACC, 18, Placement{-46, 316}},
        {PartsType::ACC, 133, std::nullopt},
        {PartsType::ETC, 1, Placement{0, 324}},
        {PartsType::ETC, 59, std::nullopt},
        // Item 0 is in the pants table only; negative items are in none.
        {PartsType::BROW, 0, std::nullopt},
        {PartsType::ACC, 0, std::nullopt},
        {PartsType::CLOTH_PANTS, -1, std::nullopt},
        // Categories placed by a fixed rule, or not at all, have no table.
        {PartsType::BODY_SKIN, 1, std::nullopt},
        {PartsType::EYELINE, 1, std::nullopt},
        {PartsType::LENS, 1, std::nullopt},
        {PartsType::BACKGROUND_DECO, 1, std::nullopt},
        {PartsType::TEXT, 1, std::nullopt},
        // Rows picked at random, three per table.
        {PartsType::BROW, 12, Placement{0, 292}},
        {PartsType::BROW, 2, Placement{0, 290}},
        {PartsType::BROW, 20, Placement{0, 296}},
        {PartsType::MOUTH, 17, Placement{2, 250}},
        {PartsType::MOUTH, 12, Placement{0, 248}},
        {PartsType::MOUTH, 7, Placement{0, 250}},
        {PartsType::MAKEUP, 19, Placement{0, 250}},
        {PartsType::MAKEUP, 29, Placement{0, 262}},
        {PartsType::MAKEUP, 27, Placement{36, 252}},
        {PartsType::FRONT_HAIR, 34, Placement{0, 298}},
        {PartsType::FRONT_HAIR, 23, Placement{2, 328}},
        {PartsType::FRONT_HAIR, 2, Placement{0, 306}},
        {PartsType::BACK_HAIR, 35, Placement{0, 292}},
        {PartsType::BACK_HAIR, 4, Placement{0, 258}},
        {PartsType::BACK_HAIR, 46, Placement{-22, 302}},
        {PartsType::CLOTH_TOP, 21, Placement{0, 206}},
        {PartsType::CLOTH_TOP, 124, Placement{0, 204}},
        {PartsType::CLOTH_TOP, 135, Placement{0, 208}},
        {PartsType::CLOTH_PANTS, 33, Placement{0, 156}},
        {PartsType::CLOTH_PANTS, 60, Placement{0, 154}},
        {PartsType::CLOTH_PANTS, 16, Placement{0, 160}},
        {PartsType::CLOTH_SKIRT, 43, Placement{0, 166}},
        {PartsType::CLOTH_SKIRT, 50, Placement{-2, 166}},
        {PartsType::CLOTH_SKIRT, 67, Placement{2, 168}},
        {PartsType::CLOTH_ONEPIECE, 36, Placement{0, 164}},
        {PartsType::CLOTH_ONEPIECE, 42, Placement{0, 192}},
        {PartsType::CLOTH_ONEPIECE, 54, Placement{0, 168}},
        {PartsType::CLOTH_VEST, 50, Placement{0, 204}},
        {PartsType::CLOTH_VEST, 25, Placement{2, 194}},
        {PartsType::CLOTH_VEST, 23, Placement{0, 192}},
        {PartsType::CLOTH_OUTER, 38, Placement{0, 186}},
        {PartsType::CLOTH_OUTER, 11, Placement{0, 202}},
        {PartsType::CLOTH_OUTER, 95, Placement{0, 204}},
        {PartsType::CLOTH_SOCKS, 52, Placement{0, 122}},
        {PartsType::CLOTH_SOCKS, 33, Placement{0, 114}},
        {PartsType::CLOTH_SOCKS, 15, Placement{0, 108}},
        {PartsType::CLOTH_SHOES, 28, Placement{0, 120}},
        {PartsType::CLOTH_SHOES, 18, Placement{0, 104}},
        {PartsType::CLOTH_SHOES, 57, Placement{0, 116}},
        {PartsType::ACC, 128, Placement{0, 174}},
        {PartsType::ACC, 95, Placement{0, 374}},
        {PartsType::ACC, 105, Placement{0, 202}},
        {PartsType::ETC, 41, Placement{0, 328}},
        {PartsType::ETC, 58, Placement{0, 372}},
        {PartsType::ETC, 55, Placement{0, 340}},
    };
    // The label is passed along because the checks sit in the helper, where a failure would not
    // show which case was running.
    for (const Case& c : cases)
        ExpectPlacement(PlacementTables::Lookup(c.category, c.item), c.expected, Describe(c));
}

TEST(PlacementTables, OnlySocks55IsOffCentre) {
    for (int item = 1; item <= 59; ++item) {
        auto at = PlacementTables::Lookup(PartsType::CLOTH_SOCKS, item);
        // Stops the test at the first item without a row, since the next line reads the value.
        ASSERT_TRUE(at) << item;
        // Compares two yes-or-no answers, so it fails both ways: when another item is off centre
        // and when 55 is centred. For 55, x is 18, so both sides are true.
        EXPECT_EQ(at->x != 0, item == 55) << item;
    }
}

TEST(PlacementTables, EyeLinesAndLensesFollowTheirFixedRule) {
    // Eye lines get a position by rule and not from a row, so item 0 has one as well, unlike in
    // most tables.
    for (int item : {0, 1, 29, 32, 44}) EXPECT_EQ(PlacementTables::EyeLine(item).y, 270) << item;
    for (int item : {30, 31}) EXPECT_EQ(PlacementTables::EyeLine(item).y, 264) << item;
    EXPECT_EQ(PlacementTables::EyeLine(30).x, 0);

    // The lenses come as a pair, left first, at equal distances from the centre. Item 0 follows
    // the same rule as the others here.
    for (int item : {0, 1, 13, 15}) {
        auto [left, right] = PlacementTables::Lens(item);
        EXPECT_EQ(left.x, -28) << item;
        EXPECT_EQ(right.x, 28) << item;
        EXPECT_EQ(left.y, 266);
        EXPECT_EQ(right.y, 266);
    }
    // Lens 14 sits 4 units closer to the centre on each side, 24 instead of 28, at the same
    // height.
    auto [left, right] = PlacementTables::Lens(14);
    EXPECT_EQ(left.x, -24);
    EXPECT_EQ(right.x, 24);
    EXPECT_EQ(left.y, 266);
}

TEST(PlacementTables, MouthSecondLayer) {
    struct MouthCase {
        int mouth;
        std::optional<PlacementTables::MouthLose> expected;
    };
    // The first number is the picture and the pair is its offset. Mouths can share a picture and
    // still differ in height: 17, 16 and 32 all use picture 5, at y 248, 250 and 252. Mouth 33
    // lies past the last mouth and must give nothing, just like mouth 0.
    const MouthCase cases[] = {
        {28, PlacementTables::MouthLose{6, {4, 252}}},
        {7, std::nullopt},
        {0, std::nullopt},
        {1, std::nullopt},
        {12, std::nullopt},
        {18, std::nullopt},
        {33, std::nullopt},
        {2, PlacementTables::MouthLose{1, {0, 248}}},
        {21, PlacementTables::MouthLose{3, {0, 248}}},
        {17, PlacementTables::MouthLose{5, {0, 248}}},
        {16, PlacementTables::MouthLose{5, {0, 250}}},
        {32, PlacementTables::MouthLose{5, {0, 252}}},
        {30, PlacementTables::MouthLose{7, {0, 252}}},
        {31, PlacementTables::MouthLose{8, {0, 252}}},
    };
    for (const auto& c : cases) {
        auto actual = PlacementTables::MouthSecondLayer(c.mouth);
        // Standing in the test body, this ends the whole test on a mismatch, so later mouths are
        // not checked then. It also guards the reads of actual below.
        ASSERT_EQ(actual.has_value(), c.expected.has_value()) << "mouth " << c.mouth;
        // A mouth without a second layer has no picture or position to compare.
        if (!c.expected) continue;
        EXPECT_EQ(actual->picture, c.expected->picture) << "mouth " << c.mouth;
        EXPECT_EQ(actual->position.x, c.expected->position.x) << "mouth " << c.mouth;
        EXPECT_EQ(actual->position.y, c.expected->position.y) << "mouth " << c.mouth;
    }
}
