/*
 * Pins the text, number, digest, encoding, chance and object-tree helpers of Utility to exact
 * results, mostly through tables of input and expected output. Failing table rows print their
 * input, so one loop can serve many cases. Number tests run under a fixture that sets and restores
 * the default locale, and object tests under one that builds a small tree. The chance tests feed
 * scripted or seeded draws through an engine::World, and also run with none.
 */
#include "util/Utility.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <optional>

#include <stdexcept>
#include <string>

namespace {

// Shared by two tests that read length differently: characters for StringCut, bytes for CheckByte.
struct CutCase {
    std::string text;
    int length;
    std::string expected;
};

TEST(UtilityText, StringCutCountsCharactersNotBytes) {
    // The dots do not count towards the length, and they appear only when something was cut:
    // length 0 gives "..." for "abc" but nothing for an empty text. The emoji is four bytes and
    // counts as one character.
    const CutCase cases[] = {
        {"abcdef", 3, "abc..."},    {"abc", 3, "abc"}, {"abc", 5, "abc"},   {"", 0, ""},
        {"가나다라", 2, "가나..."}, {"abc", 0, "..."}, {"a😀b", 2, "a😀..."},
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::StringCut(c.text, c.length), c.expected) << c.text;
}

TEST(UtilityText, CheckByteKeepsOnlyWholeCharactersThatFit) {
    // With 5 bytes only the first syllable fits, as two need 6; with 8 two fit, and the dots come
    // on top of the limit.
    const CutCase cases[] = {
        {"가나다", 5, "가..."},  // three 3-byte characters
        {"가나다", 9, "가나다"}, {"가나다", 8, "가나..."}, {"abc", 3, "abc"}, {"abcd", 3, "abc..."},
        {"a가", 3, "a..."},      {"가", 2, "..."},         {"", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::CheckByte(c.text, c.length), c.expected) << c.text;
}

struct PatternCase {
    int type;
    std::string text;
    bool expected;
};

TEST(UtilityText, IsRegexMatchByType) {
    // Types 0 and 11 lie just outside the known 1 to 10 and give false rather than an exception.
    const PatternCase cases[] = {
        {0, "123", false},
        {11, "123", false},
        {1, "", false},
        {1, "0123456789", true},
        {1, "12a", false},
        {2, "Velumi", true},
        {2, "Velumi1", false},
        {3, "가힣한글", true},
        {3, "ㄱ", false},  // a lone letter is not a syllable
        {3, "한a", false},
        {4, "abc123", true},
        {4, "abc 123", false},
        {5, "ㄱabc한9", true},
        {5, "a@b", false},
        {6, "ㄱa@b.c", true},
        {6, "a#b", false},
        {7, "player.one+x@mail-host.co", true},
        {7, "player@host", false},
        {7, "@host.com", false},
        {7, "a@b.abcde", false},
        {8, "010-1234-5678", true},
        {8, "010 1234", false},
        {9, "a{}[]/?.,;:|)*~`!^-_+<>@#$%\\=()", true},
        {9, "a b", false},
        {9, "가", false},
        {10, "مرحبا", true},
        {10, "abc مرحبا", true},  // not anchored: any Arabic letter anywhere
        {10, "abc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utility::IsRegexMatch(c.type, c.text), c.expected) << c.type << " " << c.text;
}

// Type 10 looks for an Arabic letter anywhere; a long field of other letters
// must be answered, not searched again from every position.
TEST(UtilityText, TheArabicPatternAnswersOnLongInputs) {
    const std::string latin(100000, 'a');
    const std::string arabic = "\u0628";
    // U+06FF is still accepted, while U+05FF and U+0700, on either side of the block, are not.
    const std::pair<std::string, bool> cases[] = {
        {arabic, true},         {"abc9" + arabic, true},      {arabic + " tail", true},
        {"name \u06FF", true},  {"\u0700 \u05FF", false},     {latin, false},
        {latin + arabic, true}, {latin + "!" + latin, false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Utility::IsRegexMatch(10, text), expected) << text.substr(0, 12) << " of " << text.size();
}

class UtilityNumbers : public ::testing::Test {
protected:
    void SetUp() override { SetLocale("en_US"); }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(saved_, status);
    }
    static void SetLocale(const char* name) {
        UErrorCode status = U_ZERO_ERROR;
        // ICU's default locale is shared by the whole process, so a change left in place would
        // reach later tests.
        icu::Locale::setDefault(icu::Locale(name), status);
        ASSERT_TRUE(U_SUCCESS(status));
    }

private:
    // Read when the fixture is constructed, before SetUp changes the default, so TearDown restores
    // the real one.
    icu::Locale saved_ = icu::Locale::getDefault();
};

TEST_F(UtilityNumbers, SetCommaGroupsInTheCurrentLocale) {
    EXPECT_EQ(Utility::SetComma(int32_t{1234567}), "1,234,567");
    EXPECT_EQ(Utility::SetComma(int32_t{0}), "0");
    EXPECT_EQ(Utility::SetComma(int32_t{999}), "999");
    EXPECT_EQ(Utility::SetComma(int32_t{-1234}), "-1,234");
    EXPECT_EQ(Utility::SetComma(int64_t{9223372036854775807}), "9,223,372,036,854,775,807");
    EXPECT_EQ(Utility::SetComma(std::string_view("1234567")), "1,234,567");
    // Surrounding spaces and a leading plus are accepted and dropped.
    EXPECT_EQ(Utility::SetComma(std::string_view(" +1000 ")), "1,000");
    SetLocale("de_DE");
    EXPECT_EQ(Utility::SetComma(int32_t{1234567}), "1.234.567");
    // ICU's own Spanish data leaves four-digit numbers ungrouped, so this holds only if the helper
    // overrides that minimum.
    SetLocale("es_ES");  // grouped even at four digits
    EXPECT_EQ(Utility::SetComma(int32_t{1234}), "1.234");
}

TEST_F(UtilityNumbers, SetCommaRejectsWhatIsNotAnInteger) {
    for (const char* text : {"", "12a", "1.5", "1,000", "--1", "+"})
        EXPECT_THROW(Utility::SetComma(std::string_view(text)), std::invalid_argument) << text;
    // One past the largest int64_t: a well-formed integer that does not fit, hence a different
    // exception from the malformed texts.
    EXPECT_THROW(Utility::SetComma(std::string_view("9223372036854775808")), std::out_of_range);
}

TEST(UtilityChangeString, ShortFormsWithUnits) {
    // The count of digits picks the unit, one letter per three digits after the first three, and
    // the value is rounded to one decimal afterwards. So 999950 is 999.95A, rounds to 1000A and
    // does not move on to 1B. Rounding happens once, from all the digits: 123449999999 is
    // 123.449999999C and gives 123.4C, not 123.5C by way of 123.45. Leading zeros count as digits,
    // so 0500 gets the unit A.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"1000", "1A"},
        {"1234", "1.2A"},
        {"1250", "1.3A"},  // half rounds up
        {"1949", "1.9A"},
        {"1950", "2A"},
        {"999950", "1000A"},
        {"1234567", "1.2B"},
        {"123456789012", "123.5C"},
        {"123449999999", "123.4C"},
        {"999999999999999999999999999999", "1000I"},  // 30 digits: the ninth unit
        {"0500", ".5A"},                              // leading zeros: "#" writes no zero before the point
        {"0000", "A"},
        {"0999", "1A"},
    };
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(Utility::GetChangeString(number), expected) << number;
}

TEST(UtilityChangeString, RejectsNonDigitsAndOverlongNumbers) {
    // The last text is all digits and fails for its length alone.
    for (const char* text : {"", "12a4", "-1234", "1 000", "1000000000000000000000000000000"})
        EXPECT_THROW(Utility::GetChangeString(text), std::invalid_argument) << text;
}

TEST(UtilityChance, BoundsAreNeverAndAlways) {
    // The draw is random, so a single call could pass by luck.
    for (int i = 0; i < 500; ++i) {
        EXPECT_FALSE(Utility::bProbability(0));
        EXPECT_TRUE(Utility::bProbability(100));
    }
}

TEST(UtilityDigest, Md5OfUtf8Bytes) {
    // This digest contains the bytes 00, 04 and 09, so hex written without padding would come out
    // shorter.
    EXPECT_EQ(Utility::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Utility::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Utility::MD5("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
    // Leading zeros of small bytes are kept: 32 digits every time.
    EXPECT_EQ(Utility::Md5Sum("가"), Utility::MD5("가"));
    EXPECT_EQ(Utility::Md5Sum("가").size(), 32u);
}

TEST(UtilityBase64, EncodesAndDecodes) {
    EXPECT_EQ(Utility::EncodeTo64("Velumi"), "VmVsdW1p");
    // The character outside ASCII becomes one question mark, not one per byte, so this encoding
    // loses it; Base64Encoding below keeps it.
    EXPECT_EQ(Utility::EncodeTo64("a가b"), "YT9i");  // "a?b"
    EXPECT_EQ(Utility::Base64Encoding(""), "");
    EXPECT_EQ(Utility::Base64Encoding("한"), "7ZWc");
    // The syllable is U+D55C, stored low byte first as 5C D5.
    EXPECT_EQ(Utility::Base64Encoding("한", "UTF-16LE"), "XNU=");
    EXPECT_EQ(Utility::Base64Decoding("7ZWc"), "한");
    EXPECT_EQ(Utility::Base64Decoding("XNU=", "UTF-16LE"), "한");
    EXPECT_EQ(Utility::Base64Decoding("YQ=="), "a");
    // Spaces and line breaks inside the text are skipped.
    EXPECT_EQ(Utility::Base64Decoding("Vm Vs\r\ndW1p"), "Velumi");
    for (const char* text : {"a가b", "", "x", "xy", "Velumi 한국어 ไทย"})
        EXPECT_EQ(Utility::Base64Decoding(Utility::Base64Encoding(text)), text);
}

TEST(UtilityBase64, RejectsTextsThatAreNotBase64) {
    // In turn: a length that is not a multiple of four, a foreign character, padding at the front,
    // padding in the middle, data after padding, and one padding sign too few.
    for (const char* text : {"abc", "ab$d", "=abc", "a=bc", "YQ==YQ==", "YQ="})
        EXPECT_THROW(Utility::Base64Decoding(text), std::invalid_argument) << text;
    EXPECT_THROW(Utility::Base64Encoding("a", "no-such-encoding"), std::invalid_argument);
}

}  // namespace

#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/World.h"

namespace {

class UtilityObjects : public ::testing::Test {
protected:
    // root
    //   a          (x)
    //     x        (y)
    //       x
    //   b
    //     x
    engine::World world_;
    // Members initialise in the order they are declared, so the world exists before the first
    // object and each parent before its children. Reordering these lines would break the tree.
    engine::Object* root_ = engine::Object::Create("root");
    engine::Object* a_ = engine::Object::Create("a", root_);
    engine::Object* ax_ = engine::Object::Create("x", a_);
    engine::Object* axx_ = engine::Object::Create("x", ax_);
    engine::Object* b_ = engine::Object::Create("b", root_);
    engine::Object* bx_ = engine::Object::Create("x", b_);
};

TEST_F(UtilityObjects, FindsByNameDepthFirst) {
    // A match is searched below as well: the x under a comes first, then the x inside it, then the
    // one under b. The single-object form returns the first of these.
    EXPECT_EQ(Utility::FindObjectsByName(root_, "x"), (std::vector<engine::Object*>{ax_, axx_, bx_}));
    EXPECT_EQ(Utility::FindObjectByName(root_, "x"), ax_);
    EXPECT_EQ(Utility::FindObjectByName(b_, "x"), bx_);
    EXPECT_TRUE(Utility::FindObjectsByName(root_, "root").empty());  // descendants only
    EXPECT_EQ(Utility::FindObjectByName(root_, "none"), nullptr);
    EXPECT_EQ(Utility::FindObjectByName(nullptr, "x"), nullptr);
    // Each part of the path names a direct child of the object before it; a part that is not found
    // gives null.
    EXPECT_EQ(Utility::GetChildObj(root_, "a/x/x"), axx_);
    EXPECT_EQ(Utility::GetChildObj(root_, "a/y"), nullptr);
    EXPECT_EQ(Utility::GetChildObj(nullptr, "a"), nullptr);
}

TEST_F(UtilityObjects, SwitchesHitTargetsAndActiveState) {
    auto* picture = a_->AddComponent<engine::Picture>();
    Utility::ButtonDisable(a_);
    EXPECT_FALSE(picture->hitTarget);
    Utility::ButtonEnable(a_);
    EXPECT_TRUE(picture->hitTarget);
    Utility::ButtonDisable(b_);  // nothing to switch
    // Calls on null have nothing to assert; the test is that they return.
    Utility::ButtonDisable(nullptr);

    Utility::NullChkObjectActive(a_, false);
    EXPECT_FALSE(a_->ActiveSelf());
    // Only the parent was switched off; the child is inactive through it.
    EXPECT_FALSE(ax_->ActiveInHierarchy());
    Utility::NullChkObjectActive(a_, true);
    EXPECT_TRUE(a_->ActiveSelf());
    Utility::NullChkObjectActive(nullptr, true);
}

// Between the bounds the chance is the draw against Prob, and the draw covers
// 1 to 100 evenly, with the game's random source and without it.
TEST(UtilityChance, BetweenTheBoundsTheDrawDecides) {
    for (int prob : {1, 37, 99}) {
        engine::World world;
        // A draw equal to the chance succeeds and one above it fails: for 37, a draw of 37 hits
        // and 38 misses.
        world.scriptedInts = {prob, prob + 1};
        EXPECT_TRUE(Utility::bProbability(prob)) << prob;
        EXPECT_FALSE(Utility::bProbability(prob)) << prob;
    }
    for (bool withWorld : {true, false}) {
        SCOPED_TRACE(withWorld ? "game" : "tool");
        // Optional, so that the second pass runs with no world alive and the helper has to draw
        // from another source.
        std::optional<engine::World> world;
        if (withWorld) {
            world.emplace();
            world->SeedRandom(99);
        }
        for (int prob : {1, 50, 99}) {
            int hits = 0;
            for (int i = 0; i < 20000; ++i) hits += Utility::bProbability(prob);
            // For a chance of 50 the share of 20000 draws has a standard deviation of about
            // 0.0035, so 0.02 is over five of them and still shows a skewed draw.
            EXPECT_NEAR(hits / 20000.0, prob / 100.0, 0.02) << prob;
        }
    }
}

TEST(UtilityChanceSeeded, FollowsTheGamesRandomSource) {
    engine::World world;
    // The values 1 and 100 suit the two bounds: if those calls do draw, 1 is still above 0 and 100
    // is still within 100.
    world.scriptedInts = {30, 31, 1, 100};
    EXPECT_TRUE(Utility::bProbability(30));
    EXPECT_FALSE(Utility::bProbability(30));
    EXPECT_FALSE(Utility::bProbability(0));
    EXPECT_TRUE(Utility::bProbability(100));
}

}  // namespace
