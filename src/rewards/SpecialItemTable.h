#pragma once

#include <array>

#include "character/PartsType.h"

// The special items, row by row as the shop lists them: set, button, key,
// category, item index, grade, price. Their buttons stay hidden in the item
// lists until the item is won or bought (the shop's flag under the key is 1).
// The table needs nothing but the part categories, so the art generator uses
// it too, to mark these items' pictures.
struct SpecialItem {
    int set;
    int button;
    const char* key;
    PartsType partsType;
    int itemIndex;
    int grade;
    int price;
};

// clang-format off
inline constexpr std::array<SpecialItem, 20> kSpecialItems = {{
    {1,  1, "SPECIAL_OUTER_59",   PartsType::CLOTH_OUTER,     59, 3, 7},
    {1,  2, "SPECIAL_PANTS_59",   PartsType::CLOTH_PANTS,     59, 3, 7},
    {1,  3, "SPECIAL_TOP_100",    PartsType::CLOTH_TOP,      100, 3, 7},
    {1,  4, "SPECIAL_SKIRT_54",   PartsType::CLOTH_SKIRT,     54, 3, 7},
    {1,  5, "SPECIAL_ACC_84",     PartsType::ACC,             84, 2, 5},
    {1,  6, "SPECIAL_SOCKS_36",   PartsType::CLOTH_SOCKS,     36, 2, 5},
    {1,  7, "SPECIAL_SHOES_54",   PartsType::CLOTH_SHOES,     54, 2, 5},
    {1,  8, "SPECIAL_BGITEM_60",  PartsType::BACKGROUND_DECO, 60, 1, 3},
    {1,  9, "SPECIAL_BGITEM_61",  PartsType::BACKGROUND_DECO, 61, 1, 3},
    {2,  1, "SPECIAL_FHAIR_54",   PartsType::FRONT_HAIR,      54, 3, 7},
    {2,  2, "SPECIAL_FHAIR_55",   PartsType::FRONT_HAIR,      55, 3, 7},
    {2,  3, "SPECIAL_BHAIR_46",   PartsType::BACK_HAIR,       46, 3, 7},
    {2,  4, "SPECIAL_ONEPICE_56", PartsType::CLOTH_ONEPIECE,  56, 3, 7},
    {2,  5, "SPECIAL_OUTER_102",  PartsType::CLOTH_OUTER,    102, 2, 5},
    {2,  6, "SPECIAL_TOP_110",    PartsType::CLOTH_TOP,      110, 2, 5},
    {2,  7, "SPECIAL_PANTS_87",   PartsType::CLOTH_PANTS,     87, 2, 5},
    {2,  8, "SPECIAL_SHOES_77",   PartsType::CLOTH_SHOES,     77, 1, 3},
    {2,  9, "SPECIAL_SHOES_78",   PartsType::CLOTH_SHOES,     78, 1, 3},
    {2, 10, "SPECIAL_ACC_120",    PartsType::ACC,            120, 1, 3},
    {2, 11, "SPECIAL_ACC_121",    PartsType::ACC,            121, 1, 3},
}};
// clang-format on
