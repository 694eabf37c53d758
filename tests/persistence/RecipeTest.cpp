/*
 * Passes recipe texts through Recipe::Read and checks its three kinds of outcome. A text from
 * Recipe::Write comes back with the same fields; a text with a broken structure is refused whole,
 * with a status and a reason; a sound text naming things outside the catalogue is accepted, with
 * those parts dropped or replaced and a warning logged for each. The helpers supply a small
 * catalogue and a valid character, so that a test can change one field and know what caused the
 * result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "persistence/Recipe.h"

using nlohmann::json;
using Type = Recipe::BoardObject::Type;

namespace {

// The numbers are counts, so the highest valid index is one less: tops run from 0 to 19,
// accessories to 29, backgrounds to 5. frames and places are indexed by frame type, which starts
// at 1; type 3 has pictures 0 to 4 and places 0 to 7.
Recipe::Catalogue SmallCatalogue() {
    Recipe::Catalogue c;
    c.baseItems.fill(20);
    c.acc = 30;
    c.etc = 10;
    c.decos = 12;
    c.textImages = 40;
    c.patterns = 6;
    c.frames = {0, 20, 20, 5};
    c.places = {0, 5, 6, 8};
    return c;
}

// Every value is within SmallCatalogue, some at the very end of their range, such as accessory 29
// and etc 9, so reading must change nothing. The accessories are out of order on purpose: a reader
// that sorted them would fail.
CharacterSlot Dressed() {
    CharacterSlot c;
    c.base = {3, 2, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 12, 13, 14, 15};
    c.hairColor = 16;
    c.lensColor = {1, 9};
    c.topDepth = 1;
    c.acc = {29, 0, 7};
    c.etc = {9};
    return c;
}

Recipe::BoardObject Placed(Type type, float x, float y) {
    Recipe::BoardObject b;
    b.type = type;
    b.x = x;
    b.y = y;
    return b;
}

// Uses EXPECT throughout, so one run reports every field that differs.
void ExpectSame(const CharacterSlot& a, const CharacterSlot& b) {
    EXPECT_EQ(a.base, b.base);
    EXPECT_EQ(a.hairColor, b.hairColor);
    EXPECT_EQ(a.lensColor, b.lensColor);
    EXPECT_EQ(a.topDepth, b.topDepth);
    EXPECT_EQ(a.acc, b.acc);
    EXPECT_EQ(a.etc, b.etc);
}

// A character that is accepted without a warning. Tests overwrite single fields of it.
json CharacterJson() {
    return json::parse(R"({"base":[0,1,1,1,1,2,0,0,0,0,0,0,0,0,0,0],"hair":3,"lens":[2,2],"topDepth":0,
                           "acc":[],"etc":[]})");
}

// dump() writes the keys in alphabetical order, so the character comes before the version here,
// while Recipe::Write puts the version first. Read has to take both.
std::string WithCharacter(const json& character) {
    return json{{"velumi", 1}, {"kind", "character"}, {"character", character}}.dump();
}

// Keeps only lines at warning level, so other log output does not upset the counts.
std::vector<std::string> Warnings(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
        if (line.level == engine::Log::Level::Warning) out.push_back(line.text);
    return out;
}

}  // namespace

// Each recipe fills in only the parts of its own kind. All fields are compared all the same, so
// parts that belong to another kind must come back at their defaults.
TEST(Recipe, EveryKindReadsBackAsWritten) {
    Recipe character;
    character.character = Dressed();

    Recipe board;
    board.kind = Recipe::Kind::Board;
    board.background = 5;
    Recipe::BoardObject copy = Placed(Type::Character, -120.25f, 300);
    copy.character = Dressed();
    Recipe::BoardObject deco = Placed(Type::Deco, 10, -60);
    deco.item = 11;
    deco.mirrored = true;
    Recipe::BoardObject lettering = Placed(Type::TextImage, 200, 0.5f);
    lettering.item = 39;
    lettering.textColor = 6;
    Recipe::BoardObject box = Placed(Type::TextBox, -230, 295);
    // Quotes, a line break and characters outside ASCII have to survive the JSON escaping.
    box.text = "Hi \"you\"\n안녕 ✿";
    box.textColor = 8;
    box.width = 310.5f;
    box.height = 120;
    // The order differs from the order of creation above and has to be kept, since the comparison
    // goes index by index.
    board.objects = {deco, copy, lettering, box};

    Recipe frame;
    frame.kind = Recipe::Kind::Frame;
    frame.frameType = 3;
    frame.frameIndex = 4;
    // Place 7 is the last one of frame type 3. The places are not in ascending order, and the
    // second holds an untouched slot, which must be valid as well.
    frame.places = {{7, Dressed()}, {0, CharacterSlot{}}};

    for (const Recipe* r : {&character, &board, &frame}) {
        const std::string text = r->Write();
        // rfind with position 0 can match only at the start, so this is a prefix test: the version
        // and kind open the text.
        EXPECT_EQ(text.rfind(R"({"velumi":1,"kind":")", 0), 0u) << text;
        Recipe::ReadResult back = Recipe::Read(text, SmallCatalogue());
        ASSERT_EQ(back.status, Recipe::Status::Ok) << back.reason << "\n" << text;
        const Recipe& b = back.recipe;
        EXPECT_EQ(b.kind, r->kind);
        ExpectSame(b.character, r->character);
        EXPECT_EQ(b.background, r->background);
        // The sizes are asserted because the loop indexes both lists.
        ASSERT_EQ(b.objects.size(), r->objects.size());
        for (size_t i = 0; i < b.objects.size(); ++i) {
            const auto &got = b.objects[i], &want = r->objects[i];
            EXPECT_EQ(got.type, want.type) << i;
            // Compared with a tolerance of a few float steps, as the numbers went through decimal
            // text.
            EXPECT_FLOAT_EQ(got.x, want.x) << i;
            EXPECT_FLOAT_EQ(got.y, want.y) << i;
            EXPECT_EQ(got.item, want.item) << i;
            EXPECT_EQ(got.mirrored, want.mirrored) << i;
            EXPECT_EQ(got.textColor, want.textColor) << i;
            EXPECT_EQ(got.text, want.text) << i;
            EXPECT_FLOAT_EQ(got.width, want.width) << i;
            EXPECT_FLOAT_EQ(got.height, want.height) << i;
            ExpectSame(got.character, want.character);
        }
        EXPECT_EQ(b.frameType, r->frameType);
        EXPECT_EQ(b.frameIndex, r->frameIndex);
        ASSERT_EQ(b.places.size(), r->places.size());
        for (size_t i = 0; i < b.places.size(); ++i) {
            EXPECT_EQ(b.places[i].place, r->places[i].place);
            ExpectSame(b.places[i].character, r->places[i].character);
        }
    }
}

TEST(Recipe, WhatDoesNotHoldTogetherIsRefusedWhole) {
    json longBox = json::parse(R"({"velumi":1,"kind":"board","board":{"background":0,"objects":[
        {"type":"textBox","x":0,"y":0,"textColor":1,"width":200,"height":100}]}})");
    // One character past the limit, so an off-by-one in the length check would show.
    longBox["board"]["objects"][0]["text"] = std::string(Recipe::kMaxBoxText + 1, 'a');
    json crowded = json::parse(R"({"velumi":1,"kind":"board","board":{"background":0,"objects":[]}})");
    // The <= adds one object more than the limit.
    for (size_t i = 0; i <= Recipe::kMaxBoardObjects; ++i)
        crowded["board"]["objects"].push_back(
            {{"type", "deco"}, {"x", 0}, {"y", 0}, {"item", 1}, {"mirrored", false}});
    // Replaces one field of a valid character, so that field is the only possible reason for a
    // refusal.
    auto character = [](const char* key, json value) {
        json c = CharacterJson();
        c[key] = std::move(value);
        return WithCharacter(c);
    };
    struct Case {
        const char* what;
        std::string text;
        Recipe::Status status = Recipe::Status::Damaged;
    };
    // Version 2 with kind "hologram" is Newer while version 1 with the same kind is Damaged, so
    // the version has to be judged before the kind. The text cut at 60 characters ends inside the
    // base list. The one that is too long is a valid recipe padded with spaces, which JSON allows,
    // so only the size limit can refuse it. The hair colour 1e30 must be caught before it is
    // converted, as it fits no int.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"not JSON", "velumi"},
        {"cut short", WithCharacter(CharacterJson()).substr(0, 60)},
        {"a list", "[1,2]"},
        {"no version", R"({"kind":"character"})"},
        {"a version in words", R"({"velumi":"1","kind":"character"})"},
        {"version 0", R"({"velumi":0,"kind":"character"})"},
        {"a newer version", R"({"velumi":2,"kind":"hologram"})", Recipe::Status::Newer},
        {"an unknown kind", R"({"velumi":1,"kind":"hologram"})"},
        {"no body", R"({"velumi":1,"kind":"character"})"},
        {"too long", WithCharacter(CharacterJson()) + std::string(Recipe::kMaxTextBytes, ' ')},
        {"nested too deep", R"({"velumi":1,"kind":"character","x":[[[[[[[[[[1]]]]]]]]]]})"},
        {"15 base items", character("base", json::array({0, 1, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}))},
        {"a base item in words", character("base", json::parse(R"([0,1,1,1,1,"2",0,0,0,0,0,0,0,0,0,0])"))},
        {"one lens colour", character("lens", json::array({2}))},
        {"a fractional hair colour", character("hair", 2.5)},
        {"a hair colour past any int", character("hair", 1e30)},
        {"accessories not a list", character("acc", 3)},
        {"a board with no objects", R"({"velumi":1,"kind":"board","board":{"background":0}})"},
        {"a board object with no x", R"({"velumi":1,"kind":"board","board":{"background":0,"objects":[
             {"type":"deco","y":0,"item":1,"mirrored":false}]}})"},
        {"a mirrored that is a number", R"({"velumi":1,"kind":"board","board":{"background":0,"objects":[
             {"type":"deco","x":0,"y":0,"item":1,"mirrored":1}]}})"},
        {"a text box text too long", longBox.dump()},
        {"too many board objects", crowded.dump()},
        {"frame kind 4", R"({"velumi":1,"kind":"frame","frame":{"type":4,"index":0,"places":[]}})"},
        {"a frame picture the game lacks",
         R"({"velumi":1,"kind":"frame","frame":{"type":3,"index":5,"places":[]}})"},
    };
    for (const Case& c : cases) {
        Recipe::ReadResult r = Recipe::Read(c.text, SmallCatalogue());
        EXPECT_EQ(r.status, c.status) << c.what;
        // A refusal has to say why, whatever its status.
        EXPECT_FALSE(r.reason.empty()) << c.what;
    }
}

// Three recipes share one log capture, which is cleared between them so that each warning count
// stands alone.
TEST(Recipe, WhatTheGameDoesNotKnowIsLeftOutWithALogLine) {
    engine::LogCapture log;
    json c = CharacterJson();
    c["base"][8] = 20;  // the catalogue has tops 0 to 19
    c["base"][0] = -1;
    c["hair"] = 17;
    c["lens"] = {0, 16};
    c["topDepth"] = 2;
    // 30 is one past the last accessory, the second 5 is a repeat and -2 is negative, which leaves
    // 5 and 29 in their order.
    c["acc"] = {5, 30, 5, -2, 29};
    c["etc"] = {9, 10};
    Recipe::ReadResult r = Recipe::Read(WithCharacter(c), SmallCatalogue());
    ASSERT_EQ(r.status, Recipe::Status::Ok) << r.reason;
    EXPECT_EQ(r.recipe.character.base[8], 0);
    EXPECT_EQ(r.recipe.character.base[0], 0);
    // The text said 17, so this 3 is the fallback for a hair colour out of range, not a value that
    // was read.
    EXPECT_EQ(r.recipe.character.hairColor, 3);
    // The two lenses are judged separately: 0 is replaced by 2, while 16 is valid and stays.
    EXPECT_EQ(r.recipe.character.lensColor, (std::array<int, 2>{2, 16}));
    EXPECT_EQ(r.recipe.character.topDepth, 0);
    EXPECT_EQ(r.recipe.character.acc, (std::vector<int>{5, 29}));
    EXPECT_EQ(r.recipe.character.etc, (std::vector<int>{9}));
    // Two base items, the hair colour, one lens, the depth, three accessories and one etc item
    // make nine.
    ASSERT_EQ(Warnings(log).size(), 9u);
    // Warnings follow the order of the base list, not the order of the edits above, so item 0
    // comes first and the top second.
    EXPECT_EQ(Warnings(log)[1], "The recipe's CLOTH_TOP item 20 is not in the game; 0 is used");

    engine::Log::ClearCaptured();
    Recipe::ReadResult board = Recipe::Read(R"({"velumi":1,"kind":"board","board":{"background":6,"objects":[
        {"type":"deco","x":1,"y":2,"item":12,"mirrored":false},
        {"type":"sticker","x":1,"y":2},
        {"type":"textImage","x":9000,"y":-9000,"item":39,"textColor":9},
        {"type":"deco","x":3,"y":4,"item":0,"mirrored":true}]}})",
                                            SmallCatalogue());
    ASSERT_EQ(board.status, Recipe::Status::Ok) << board.reason;
    // An unknown background falls back to 0, unlike an unknown frame picture, which refuses the
    // whole recipe.
    EXPECT_EQ(board.recipe.background, 0);
    // Deco 12 is one past the last and "sticker" is no known type, so both go and the lettering
    // moves up to index 0.
    ASSERT_EQ(board.recipe.objects.size(), 2u);
    EXPECT_EQ(board.recipe.objects[0].type, Type::TextImage);
    // A position too far out is pulled back to the limit and the object is kept.
    EXPECT_EQ(board.recipe.objects[0].x, Recipe::kMaxOffset);
    EXPECT_EQ(board.recipe.objects[0].y, -Recipe::kMaxOffset);
    EXPECT_EQ(board.recipe.objects[0].textColor, 0);
    EXPECT_TRUE(board.recipe.objects[1].mirrored);
    // The background, the two dropped objects, x, y and the text colour each give one warning.
    EXPECT_EQ(Warnings(log).size(), 6u);

    engine::Log::ClearCaptured();
    json frame = {{"velumi", 1}, {"kind", "frame"}};
    frame["frame"] = {{"type", 1}, {"index", 19}, {"places", json::array()}};
    // Frame type 1 has places 0 to 4, so 5 is unknown, and the second 4 is already taken. Each
    // costs one warning, and 4 and 0 remain in the order they were written.
    for (int place : {4, 5, 4, 0})
        frame["frame"]["places"].push_back({{"place", place}, {"character", CharacterJson()}});
    Recipe::ReadResult framed = Recipe::Read(frame.dump(), SmallCatalogue());
    ASSERT_EQ(framed.status, Recipe::Status::Ok) << framed.reason;
    ASSERT_EQ(framed.recipe.places.size(), 2u);
    EXPECT_EQ(framed.recipe.places[0].place, 4);
    EXPECT_EQ(framed.recipe.places[1].place, 0);
    EXPECT_EQ(Warnings(log).size(), 2u);
}
