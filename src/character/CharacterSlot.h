#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "character/CharacterTables.h"
#include "character/PartsType.h"

// One save slot decoded for painting or loading. A field that is missing or
// not an integer takes the value of the empty slot's record, with a warning,
// so that a damaged store still draws a character.
struct CharacterSlot {
    std::array<int, kBasePartsCount> base = CharacterTables::kEmptySlotBase;
    std::array<int, 2> lensColor = CharacterTables::kEmptySlotLensColor;
    int hairColor = CharacterTables::kEmptySlotHairColor;
    int topDepth = CharacterTables::kEmptySlotTopDepth;
    std::vector<int> acc;
    std::vector<int> etc;

    bool operator==(const CharacterSlot&) const = default;

    static CharacterSlot Decode(int slot, std::string_view base, std::string_view lensColor, int hairColor,
                                int topDepth, std::string_view acc, std::string_view etc);
    // The slot's in-memory record.
    static CharacterSlot Read(int slot);
};
