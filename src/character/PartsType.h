#pragma once

#include <cstddef>

// The part categories. Their numbers index item lists, save slots and the
// special draw, so the values never change.
enum class PartsType : int {
    BODY_SKIN = 0,
    EYELINE = 1,
    LENS = 2,
    BROW = 3,
    MOUTH = 4,
    MAKEUP = 5,
    FRONT_HAIR = 6,
    BACK_HAIR = 7,
    CLOTH_TOP = 8,
    CLOTH_PANTS = 9,
    CLOTH_SKIRT = 10,
    CLOTH_ONEPIECE = 11,
    CLOTH_VEST = 12,
    CLOTH_OUTER = 13,
    CLOTH_SOCKS = 14,
    CLOTH_SHOES = 15,
    ACC = 16,
    ETC = 17,
    BACKGROUND_DECO = 18,
    BACKGROUND = 19,
    TEXT = 20,
    FRAME_01 = 21,
    FRAME_02 = 22,
    FRAME_03 = 23,
};

constexpr int kBasePartsCount = 16;
constexpr int kPartsTypeCount = 24;

// The category's number as an index into per-category arrays.
constexpr size_t PartsIndex(PartsType type) {
    return static_cast<size_t>(type);
}

// The member's name as written in code ("FRONT_HAIR"); empty for a number out of range.
const char* PartsTypeName(PartsType type);
