#pragma once

#include <array>
#include <optional>
#include <span>
#include <utility>

#include "character/PartsType.h"

// Where a layer sits in its character's container (z is always 0).
struct Placement {
    float x = 0, y = 0;
};

// The fixed offsets that line the catalogue's pictures up on the body. Each
// picture is drawn at its own size, so every item needs its own offset.
namespace PlacementTables {

// The position of an item of a placed category (BROW, MOUTH, MAKEUP, FRONT_HAIR (also used for the
// front-hair outline), BACK_HAIR, CLOTH_TOP .. CLOTH_SHOES, ACC, ETC); empty when the item is outside
// the category's table range (the layer is then not placed) or the category has no table.
std::optional<Placement> Lookup(PartsType category, int item);
// Eye line: (0, 264) for eye lines 30 and 31, (0, 270) for every other.
Placement EyeLine(int item);
// Lenses: [0] and [1] positions (lens item 14 is closer together).
std::pair<Placement, Placement> Lens(int item);
// The mouth's second layer: which picture of sprite_HaveMouthLose and where; empty when that layer is hidden.
struct MouthLose {
    int picture;
    Placement position;
};
std::optional<MouthLose> MouthSecondLayer(int mouthItem);

// ---- the tables as written, so they can be checked whole ----

struct ItemRange {
    int first = 0, last = 0;
};

// The items one row lists, as single items and inclusive ranges: "1-9, 13-18, 28".
// The text is read when the game is compiled, so a malformed row does not build.
struct ItemList {
    static constexpr int kCapacity = 24;
    std::array<ItemRange, kCapacity> ranges{};
    int count = 0;

    consteval ItemList(const char* text) {
        const char* p = text;
        for (;;) {
            ItemRange range;
            range.first = range.last = ReadNumber(p);
            SkipSpaces(p);
            if (*p == '-') {
                ++p;
                range.last = ReadNumber(p);
                SkipSpaces(p);
            }
            if (range.last < range.first) throw "item range runs backwards";
            if (count == kCapacity) throw "too many item ranges in one row";
            ranges[count++] = range;
            if (*p == '\0') return;
            if (*p != ',') throw "item ranges are separated by commas";
            ++p;
        }
    }

    std::span<const ItemRange> Ranges() const { return {ranges.data(), static_cast<size_t>(count)}; }
    constexpr bool Contains(int item) const {
        for (int i = 0; i < count; ++i)
            if (item >= ranges[i].first && item <= ranges[i].last) return true;
        return false;
    }

private:
    static consteval void SkipSpaces(const char*& p) {
        while (*p == ' ') ++p;
    }
    static consteval int ReadNumber(const char*& p) {
        SkipSpaces(p);
        if (*p < '0' || *p > '9') throw "an item number was expected";
        int n = 0;
        while (*p >= '0' && *p <= '9') n = n * 10 + (*p++ - '0');
        return n;
    }
};

struct Row {
    float x, y;
    ItemList items;
};

// One category's table: the item range it covers and its rows.
struct Table {
    PartsType category;
    int first, last;
    std::span<const Row> rows;
};
std::span<const Table> Tables();

struct MouthLoseRow {
    int picture;
    float x, y;
    ItemList items;
};
std::span<const MouthLoseRow> MouthLoseRows();

}  // namespace PlacementTables
