/*
 * Turns a recipe (one character, a board of objects or a filled frame) into compact JSON and back.
 * Read narrows the text in steps: byte length, nesting, parse, version, kind, and then the
 * contents, which a Reader compares with the catalogue of what the game has. The Reader treats two
 * sorts of trouble differently: a wrong structure records a fault and ends the recipe, while a
 * value outside the catalogue is usually replaced or left out with a warning. Write and Reader
 * must name the same members, since each spells them out on its own.
 */
#include "persistence/Recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "character/CharacterTables.h"
#include "engine/Log.h"

using nlohmann::json;
// Written with its members in the order given, the version first.
using ordered = nlohmann::ordered_json;

namespace {

// Write indexes this by BoardObject::Type, and the Reader casts a name's position back to Type, so
// the order must match the enum: "deco" at position 1 has to be Type::Deco.
constexpr const char* kBoardTypeNames[] = {"character", "deco", "textImage", "textBox"};

// The shortest decimal that reads back as the very same float: the board
// comes back exactly, and the text stays short.
double Short(float v) {
    // Plain widening to double would write 0.1f as 0.10000000149011612. The shortest form is
    // "0.1", and the double parsed from that is written as 0.1.
    char digits[32];
    // to_chars adds no terminator, which strtod needs. The shortest form of a float is well under
    // 32 characters, so there is room for one.
    auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    *end = '\0';
    return std::strtod(digits, nullptr);
}

ordered WriteCharacter(const CharacterSlot& c) {
    return ordered{{"base", c.base},         {"hair", c.hairColor}, {"lens", c.lensColor},
                   {"topDepth", c.topDepth}, {"acc", c.acc},        {"etc", c.etc}};
}

// Nesting deeper than any recipe goes is refused before it is parsed.
bool ShallowEnough(std::string_view text) {
    // Both sorts of bracket share one counter, and mismatched pairs are left for the parser to
    // judge. Brackets inside strings must not count, so the scan follows quotes and backslashes:
    // in "a\"[" the escaped quote does not end the string, and the bracket after it is still text.
    size_t depth = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            // Exactly kMaxDepth open levels pass; the next one is refused.
            if (++depth > Recipe::kMaxDepth) return false;
        } else if ((ch == ']' || ch == '}') && depth > 0) {
            // The depth > 0 test above lets a stray closing bracket go by, as the unsigned counter
            // would otherwise wrap around.
            --depth;
        }
    }
    return true;
}

// Structure faults stop the whole recipe: the first one found is kept.
struct Reader {
    // A reference, so the catalogue must outlive the Reader; Read builds a new Reader for each
    // call.
    const Recipe::Catalogue& catalogue;
    std::string fault;

    // Returns false so that a bool method can write "return Fail(...)"; methods with an optional
    // result use the comma operator to record the fault and still return nullopt.
    bool Fail(std::string why) {
        if (fault.empty()) fault = std::move(why);
        return false;
    }

    // The pointer leads into the parsed document and is good only while that document exists
    // unchanged. A null result always comes with a fault, so callers can return at once without
    // adding one.
    const json* Member(const json& o, const char* name, const std::string& where) {
        auto it = o.find(name);
        if (it == o.end()) {
            Fail(fmt::format("{} has no \"{}\"", where, name));
            return nullptr;
        }
        return &*it;
    }

    std::optional<int> Int(const json& o, const char* name, const std::string& where) {
        const json* v = Member(o, name, where);
        if (!v) return std::nullopt;
        // The parser keeps 2.0 as a floating-point number, so it is refused here although its
        // value is whole.
        if (!v->is_number_integer()) {
            Fail(fmt::format("\"{}\" of {} is not a whole number", name, where));
            return std::nullopt;
        }
        const auto n = v->get<int64_t>();
        // Far outside every table, and no int holds it: there is no sense to be made of it.
        if (n < -1000000 || n > 1000000) {
            Fail(fmt::format("\"{}\" of {} is {}, far outside any table", name, where, n));
            return std::nullopt;
        }
        return static_cast<int>(n);
    }

    std::optional<float> Coordinate(const json& o, const char* name, const std::string& where) {
        const json* v = Member(o, name, where);
        if (!v) return std::nullopt;
        if (!v->is_number()) {
            Fail(fmt::format("\"{}\" of {} is not a number", name, where));
            return std::nullopt;
        }
        const double d = v->get<double>();
        // Tested before the clamp, which would turn an infinity into the largest offset and let a
        // NaN through unchanged.
        if (!std::isfinite(d)) {
            Fail(fmt::format("\"{}\" of {} is not a finite number", name, where));
            return std::nullopt;
        }
        // A number out of range is moved to the nearest limit and does not stop the recipe. Text
        // box widths and heights come through here too and get the same limits.
        const double kept =
            std::clamp(d, -static_cast<double>(Recipe::kMaxOffset), static_cast<double>(Recipe::kMaxOffset));
        // clamp returns a value within the limits untouched, so the exact comparison is true only
        // when something was moved.
        if (kept != d)
            engine::Log::Warning(
                fmt::format("The recipe puts {} at {} {}; it is kept at {}", where, name, d, kept));
        return static_cast<float>(kept);
    }

    const json* Array(const json& o, const char* name, const std::string& where, size_t maxSize) {
        const json* v = Member(o, name, where);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Fail(fmt::format("\"{}\" of {} is not a list", name, where));
            return nullptr;
        }
        // The length is limited before an entry is looked at; callers that need an exact length
        // test for it themselves.
        if (v->size() > maxSize) {
            Fail(fmt::format("\"{}\" of {} has {} entries, more than {}", name, where, v->size(), maxSize));
            return nullptr;
        }
        return v;
    }

    // A colour number outside 1..count takes the fallback, with a log line.
    int Colour(int value, int count, int fallback, const std::string& what) {
        // Numbers start at 1, so count itself is valid: with 12 colours, 12 passes, while 0 and 13
        // take the fallback. The fallback is not checked against the range, which lets text
        // colours fall back to 0.
        if (value >= 1 && value <= count) return value;
        engine::Log::Warning(
            fmt::format("The recipe's {} {} is not one of the game's; {} is used", what, value, fallback));
        return fallback;
    }

    // The worn accessories or extra items: unknown and repeated items are left out.
    std::optional<std::vector<int>> Worn(const json& o, const char* name, const char* what, int count,
                                         const std::string& where) {
        // The 64 spare entries let unknown or repeated items be dropped one by one before the list
        // counts as a fault: with 30 accessories in the game, 94 entries pass and 95 stop the
        // recipe. max keeps a negative count from becoming a huge size_t.
        const json* list = Array(o, name, where, static_cast<size_t>(std::max(count, 0)) + 64);
        if (!list) return std::nullopt;
        std::vector<int> worn;
        for (const json& v : *list) {
            if (!v.is_number_integer()) {
                Fail(fmt::format("an entry of \"{}\" of {} is not a whole number", name, where));
                return std::nullopt;
            }
            const auto item = v.get<int64_t>();
            // Compared at 64 bits, before the cast: 4294967297 is left out as unknown, where
            // narrowing it first would usually make it item 1.
            if (item < 0 || item >= count) {
                engine::Log::Warning(
                    fmt::format("The recipe's {} {} is not in the game; it is left out", what, item));
            } else if (std::find(worn.begin(), worn.end(), static_cast<int>(item)) != worn.end()) {
                engine::Log::Warning(fmt::format("The recipe wears {} {} twice; once is kept", what, item));
            } else {
                worn.push_back(static_cast<int>(item));
            }
        }
        return worn;
    }

    // Items and colours the game lacks are replaced or dropped one at a time, so the rest of the
    // character survives. nullopt means the structure was wrong, and a fault is then set.
    std::optional<CharacterSlot> Character(const json& o, const std::string& where) {
        if (!o.is_object()) {
            Fail(where + " is not an object");
            return std::nullopt;
        }
        CharacterSlot c;
        const json* base = Array(o, "base", where, kBasePartsCount);
        if (!base) return std::nullopt;
        // Array has already refused a longer list, so this catches the shorter ones. The loop
        // below relies on it when it indexes all kBasePartsCount entries.
        if (base->size() != kBasePartsCount)
            return Fail(fmt::format("\"base\" of {} has {} entries, not {}", where, base->size(),
                                    kBasePartsCount)),
                   std::nullopt;
        for (size_t k = 0; k < kBasePartsCount; ++k) {
            const json& v = (*base)[k];
            if (!v.is_number_integer())
                return Fail(fmt::format("entry {} of \"base\" of {} is not a whole number", k, where)),
                       std::nullopt;
            const auto item = v.get<int64_t>();
            // Each position has its own number of items, and valid ones run from 0 to baseItems[k]
            // - 1.
            if (item < 0 || item >= catalogue.baseItems[k]) {
                // 0 is nothing worn, or the first skin.
                engine::Log::Warning(fmt::format("The recipe's {} item {} is not in the game; {} is used",
                                                 PartsTypeName(static_cast<PartsType>(k)), item, 0));
                c.base[k] = 0;
            } else {
                c.base[k] = static_cast<int>(item);
            }
        }
        auto hair = Int(o, "hair", where);
        const json* lens = Array(o, "lens", where, 2);
        auto depth = Int(o, "topDepth", where);
        // All three are read before this test; if several are wrong, the fault kept is the one met
        // first, in the order hair, lens, topDepth.
        if (!hair || !lens || !depth) return std::nullopt;
        // The size is tested first, so the entries are not indexed in a list that is too short.
        if (lens->size() != 2 || !(*lens)[0].is_number_integer() || !(*lens)[1].is_number_integer())
            return Fail(fmt::format("\"lens\" of {} is not two whole numbers", where)), std::nullopt;
        c.hairColor = Colour(*hair, catalogue.hairColors, CharacterTables::kStartHairColor, "hair colour");
        for (size_t i = 0; i < 2; ++i) {
            const auto v = (*lens)[i].get<int64_t>();
            // These entries did not pass through Int, so its limits are applied here. A number
            // beyond them becomes 0, which Colour refuses because colours start at 1: 5000000 ends
            // as the start lens colour, and the log line names 0.
            c.lensColor[i] = Colour(v >= -1000000 && v <= 1000000 ? static_cast<int>(v) : 0,
                                    catalogue.lensColors, CharacterTables::kStartLensColor[i], "lens colour");
        }
        if (*depth != 0 && *depth != 1) {
            engine::Log::Warning(
                fmt::format("The recipe's top depth {} is neither 0 nor 1; 0 is used", *depth));
            *depth = 0;
        }
        c.topDepth = *depth;
        auto acc = Worn(o, "acc", "accessory", catalogue.acc, where);
        auto etc = Worn(o, "etc", "extra item", catalogue.etc, where);
        if (!acc || !etc) return std::nullopt;
        c.acc = std::move(*acc);
        c.etc = std::move(*etc);
        return c;
    }

    // An object the game does not know is left out: nullopt with no fault.
    std::optional<Recipe::BoardObject> BoardObject(const json& o, size_t index) {
        const std::string where = fmt::format("board object {}", index);
        if (!o.is_object()) return Fail(where + " is not an object"), std::nullopt;
        const json* type = Member(o, "type", where);
        if (!type) return std::nullopt;
        if (!type->is_string()) return Fail(fmt::format("\"type\" of {} is not a text", where)), std::nullopt;
        const auto name = type->get<std::string>();
        const auto* found = std::find(std::begin(kBoardTypeNames), std::end(kBoardTypeNames), name);
        // Settled before the coordinates are read, so an object of an unknown type is left out
        // whatever its other members look like. The log gets at most 40 bytes of its name.
        if (found == std::end(kBoardTypeNames)) {
            engine::Log::Warning(
                fmt::format("The recipe's {} is a \"{}\", which the game does not know; it is left out",
                            where, name.substr(0, 40)));
            return std::nullopt;
        }
        Recipe::BoardObject b;
        b.type = static_cast<Recipe::BoardObject::Type>(found - std::begin(kBoardTypeNames));
        auto x = Coordinate(o, "x", where);
        auto y = Coordinate(o, "y", where);
        if (!x || !y) return std::nullopt;
        b.x = *x;
        b.y = *y;
        using Type = Recipe::BoardObject::Type;
        if (b.type == Type::Character) {
            const json* c = Member(o, "character", where);
            if (!c) return std::nullopt;
            auto character = Character(*c, "the character of " + where);
            if (!character) return std::nullopt;
            b.character = std::move(*character);
            return b;
        }
        // From here the types share members: item belongs to Deco and TextImage, mirrored to Deco,
        // textColor to TextImage and TextBox, and the text with its size to TextBox. Write puts
        // out the same sets, so a new member has to be added in both places.
        if (b.type == Type::Deco || b.type == Type::TextImage) {
            auto item = Int(o, "item", where);
            if (!item) return std::nullopt;
            const int count = b.type == Type::Deco ? catalogue.decos : catalogue.textImages;
            if (*item < 0 || *item >= count) {
                engine::Log::Warning(
                    fmt::format("The recipe's {} shows {} {}, which is not in the game; it is left out",
                                where, name, *item));
                return std::nullopt;
            }
            b.item = *item;
        }
        if (b.type == Type::Deco) {
            const json* mirrored = Member(o, "mirrored", where);
            if (!mirrored) return std::nullopt;
            if (!mirrored->is_boolean())
                return Fail(fmt::format("\"mirrored\" of {} is not true or false", where)), std::nullopt;
            b.mirrored = mirrored->get<bool>();
            return b;
        }
        auto colour = Int(o, "textColor", where);
        if (!colour) return std::nullopt;
        // 0 is a valid value of its own and passes without a warning. Other numbers must lie in
        // 1..textColors, or they become 0 with one.
        b.textColor = *colour == 0 ? 0 : Colour(*colour, catalogue.textColors, 0, "text colour");
        if (b.type == Type::TextBox) {
            const json* text = Member(o, "text", where);
            if (!text) return std::nullopt;
            if (!text->is_string())
                return Fail(fmt::format("\"text\" of {} is not a text", where)), std::nullopt;
            b.text = text->get<std::string>();
            // size() counts bytes, so a three-byte UTF-8 character uses up three of the limit.
            if (b.text.size() > Recipe::kMaxBoxText)
                return Fail(
                           fmt::format("the text of {} is longer than {} bytes", where, Recipe::kMaxBoxText)),
                       std::nullopt;
            auto w = Coordinate(o, "width", where);
            auto h = Coordinate(o, "height", where);
            if (!w || !h) return std::nullopt;
            b.width = *w;
            b.height = *h;
        }
        return b;
    }

    bool Board(const json& o, Recipe& r) {
        if (!o.is_object()) return Fail("the board is not an object");
        auto background = Int(o, "background", "the board");
        const json* objects = Array(o, "objects", "the board", Recipe::kMaxBoardObjects);
        if (!background || !objects) return false;
        r.background = *background;
        if (r.background < 0 || r.background >= catalogue.patterns) {
            engine::Log::Warning(fmt::format(
                "The recipe's background {} is not in the game; the first one is used", r.background));
            r.background = 0;
        }
        for (size_t i = 0; i < objects->size(); ++i) {
            auto b = BoardObject((*objects)[i], i);
            // An empty b can mean a fault or an object left out, and only the fault text tells
            // them apart. With a fault the board stops here; without one the loop goes on to the
            // next object. This needs the fault to be empty when Board is entered.
            if (!fault.empty()) return false;
            if (b) r.objects.push_back(std::move(*b));
        }
        return true;
    }

    bool Frame(const json& o, Recipe& r) {
        if (!o.is_object()) return Fail("the frame is not an object");
        auto type = Int(o, "type", "the frame");
        auto index = Int(o, "index", "the frame");
        const json* places = Array(o, "places", "the frame", 64);
        if (!type || !index || !places) return false;
        // Must come before the lookups below: frames and places are indexed by the kind itself, 1
        // to 3, so their entry 0 is not used here.
        if (*type < 1 || *type > 3) return Fail(fmt::format("there is no frame kind {}", *type));
        // A frame the game lacks stops the recipe, whereas an unknown board background is replaced
        // by 0.
        if (*index < 0 || *index >= catalogue.frames[static_cast<size_t>(*type)])
            return Fail(fmt::format("frame {} of kind {} is not in the game", *index, *type));
        r.frameType = *type;
        r.frameIndex = *index;
        const int placeCount = catalogue.places[static_cast<size_t>(*type)];
        for (size_t i = 0; i < places->size(); ++i) {
            const json& p = (*places)[i];
            const std::string where = fmt::format("frame place entry {}", i);
            if (!p.is_object()) return Fail(where + " is not an object");
            auto place = Int(p, "place", where);
            const json* c = Member(p, "character", where);
            if (!place || !c) return false;
            // Read before the place is judged, so a malformed character stops the recipe even in
            // an entry whose place would be left out.
            auto character = Character(*c, "the character of " + where);
            if (!character) return false;
            if (*place < 0 || *place >= placeCount) {
                engine::Log::Warning(
                    fmt::format("Frame kind {} has no place {}; its character is left out", *type, *place));
                continue;
            }
            auto same = [&](const Recipe::FramePlace& f) { return f.place == *place; };
            // Keeps place numbers unique in r.places, which follows the order of the recipe:
            // entries for places 2, 0 and 2 again leave 2 and 0.
            if (std::any_of(r.places.begin(), r.places.end(), same)) {
                engine::Log::Warning(
                    fmt::format("The recipe fills place {} twice; the first is kept", *place));
                continue;
            }
            r.places.push_back({*place, std::move(*character)});
        }
        return true;
    }
};

}  // namespace

// These words are part of the format: Read compares the "kind" text with the same three. The
// return after the switch serves a value outside the enum.
const char* Recipe::KindName(Kind kind) {
    switch (kind) {
        case Kind::Character:
            return "character";
        case Kind::Board:
            return "board";
        case Kind::Frame:
            return "frame";
    }
    return "character";
}

std::string Recipe::Write() const {
    // The kind also names the one member that follows: a board recipe holds "velumi", "kind" and
    // "board", and Read looks for its contents under that name.
    ordered o{{"velumi", kVersion}, {"kind", KindName(kind)}};
    switch (kind) {
        case Kind::Character:
            o["character"] = WriteCharacter(character);
            break;
        case Kind::Board: {
            // Made an array from the start, so that a board without objects writes [] and not
            // null, which the Reader would refuse as not being a list.
            ordered list = ordered::array();
            for (const BoardObject& b : objects) {
                // b.type indexes the name table unchecked, so it must be one of the four types.
                ordered e{{"type", kBoardTypeNames[static_cast<size_t>(b.type)]},
                          {"x", Short(b.x)},
                          {"y", Short(b.y)}};
                switch (b.type) {
                    case BoardObject::Type::Character:
                        e["character"] = WriteCharacter(b.character);
                        break;
                    case BoardObject::Type::Deco:
                        e["item"] = b.item;
                        e["mirrored"] = b.mirrored;
                        break;
                    case BoardObject::Type::TextImage:
                        e["item"] = b.item;
                        e["textColor"] = b.textColor;
                        break;
                    case BoardObject::Type::TextBox:
                        e["textColor"] = b.textColor;
                        e["text"] = b.text;
                        e["width"] = Short(b.width);
                        e["height"] = Short(b.height);
                        break;
                }
                list.push_back(std::move(e));
            }
            o["board"] = ordered{{"background", background}, {"objects", std::move(list)}};
            break;
        }
        case Kind::Frame: {
            ordered list = ordered::array();
            for (const FramePlace& p : places)
                list.push_back(ordered{{"place", p.place}, {"character", WriteCharacter(p.character)}});
            o["frame"] = ordered{{"type", frameType}, {"index", frameIndex}, {"places", std::move(list)}};
            break;
        }
    }
    // A text box may hold anything the player typed; invalid UTF-8 is replaced, never thrown over.
    return o.dump(-1, ' ', false, ordered::error_handler_t::replace);
}

Recipe::ReadResult Recipe::Read(std::string_view text, const Catalogue& catalogue) {
    // The status is set in two places, for Newer and for Ok. Every other return leaves the one a
    // ReadResult starts with and explains itself in reason.
    ReadResult result;
    if (text.size() > kMaxTextBytes) {
        result.reason = fmt::format("it is {} bytes long, more than {}", text.size(), kMaxTextBytes);
        return result;
    }
    if (!ShallowEnough(text)) {
        result.reason = fmt::format("it nests deeper than {} levels", kMaxDepth);
        return result;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, tested next,
    // where it would otherwise throw. The nullptr means no parser callback.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        result.reason = "it is not JSON";
        return result;
    }
    if (!root.is_object()) {
        result.reason = "it is not a JSON object";
        return result;
    }
    Reader reader{catalogue, {}};
    auto version = reader.Int(root, "velumi", "the recipe");
    if (!version) {
        result.reason = reader.fault;
        return result;
    }
    // Judged before the kind and the contents, so a recipe with a later layout is reported as
    // Newer and not as faulty. Older versions from 1 up go on through the same reading code.
    if (*version > kVersion) {
        result.status = Status::Newer;
        result.reason = fmt::format("it was written by a newer game (recipe version {}, this game reads {})",
                                    *version, kVersion);
        return result;
    }
    if (*version < 1) {
        result.reason = fmt::format("there is no recipe version {}", *version);
        return result;
    }
    const json* kind = reader.Member(root, "kind", "the recipe");
    // Member records a fault when "kind" is missing but not when it has the wrong type, so the
    // second case needs its own reason.
    if (!kind || !kind->is_string()) {
        result.reason = reader.fault.empty() ? "its \"kind\" is not a text" : reader.fault;
        return result;
    }
    const auto kindName = kind->get<std::string>();
    Recipe& r = result.recipe;
    bool ok = false;
    if (kindName == "character") {
        r.kind = Kind::Character;
        if (const json* c = reader.Member(root, "character", "the recipe"))
            if (auto character = reader.Character(*c, "the character")) {
                r.character = std::move(*character);
                ok = true;
            }
    } else if (kindName == "board") {
        r.kind = Kind::Board;
        if (const json* b = reader.Member(root, "board", "the recipe")) ok = reader.Board(*b, r);
    } else if (kindName == "frame") {
        r.kind = Kind::Frame;
        if (const json* f = reader.Member(root, "frame", "the recipe")) ok = reader.Frame(*f, r);
    } else {
        // Only records the fault; ok is still false, so the shared failure path below reports it.
        reader.Fail(fmt::format("it holds a \"{}\", which the game does not know", kindName.substr(0, 40)));
    }
    if (!ok) {
        result.reason = reader.fault;
        // Board and Frame fill the recipe as they go, so a fault in the fifth object leaves the
        // earlier ones in it. Clearing it keeps a half-read recipe from the caller.
        result.recipe = {};
        return result;
    }
    result.status = Status::Ok;
    return result;
}
