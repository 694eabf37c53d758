#include <cstring>

#include "Art.h"

namespace artgen {
namespace {

struct SpecialItem {
    const char* key;
    const char* category;
    int partsType;
    int item;
};

// The items won in the special draw; their buttons start hidden in the lists.
const SpecialItem kSpecial[] = {
    {"SPECIAL_OUTER_59", "outer", 13, 59},     {"SPECIAL_PANTS_59", "pants", 9, 59},
    {"SPECIAL_TOP_100", "top", 8, 100},        {"SPECIAL_SKIRT_54", "skirt", 10, 54},
    {"SPECIAL_ACC_84", "acc", 16, 84},         {"SPECIAL_SOCKS_36", "socks", 14, 36},
    {"SPECIAL_SHOES_54", "shoes", 15, 54},     {"SPECIAL_BGITEM_60", "deco", 18, 60},
    {"SPECIAL_BGITEM_61", "deco", 18, 61},     {"SPECIAL_FHAIR_54", "fronthair", 6, 54},
    {"SPECIAL_FHAIR_55", "fronthair", 6, 55},  {"SPECIAL_BHAIR_46", "backhair", 7, 46},
    {"SPECIAL_ONEPICE_56", "onepiece", 11, 56}, {"SPECIAL_OUTER_102", "outer", 13, 102},
    {"SPECIAL_TOP_110", "top", 8, 110},        {"SPECIAL_PANTS_87", "pants", 9, 87},
    {"SPECIAL_SHOES_77", "shoes", 15, 77},     {"SPECIAL_SHOES_78", "shoes", 15, 78},
    {"SPECIAL_ACC_120", "acc", 16, 120},       {"SPECIAL_ACC_121", "acc", 16, 121},
};

}  // namespace

const char* specialKey(const std::string& category, int item) {
    for (const SpecialItem& s : kSpecial)
        if (category == s.category && item == s.item) return s.key;
    return nullptr;
}

Json specialItems() {
    Json list = Json::array();
    for (const SpecialItem& s : kSpecial) list.push_back({{"key", s.key}, {"partsType", s.partsType}, {"item", s.item}});
    return list;
}

}  // namespace artgen
