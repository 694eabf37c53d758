/*
 * Tells which items are special and lists them as JSON. Both functions read kSpecialItems;
 * specialKey first translates the generator's group name through kGroups, because the table knows
 * only part categories.
 */
#include "Art.h"
#include "rewards/SpecialItemTable.h"

namespace artgen {
namespace {

// The generator names its picture groups; the table names part categories.
struct Group {
    const char* name;
    PartsType category;
};

constexpr Group kGroups[] = {
    {"outer", PartsType::CLOTH_OUTER},
    {"pants", PartsType::CLOTH_PANTS},
    {"top", PartsType::CLOTH_TOP},
    {"skirt", PartsType::CLOTH_SKIRT},
    {"acc", PartsType::ACC},
    {"socks", PartsType::CLOTH_SOCKS},
    {"shoes", PartsType::CLOTH_SHOES},
    {"deco", PartsType::BACKGROUND_DECO},
    {"fronthair", PartsType::FRONT_HAIR},
    {"backhair", PartsType::BACK_HAIR},
    {"onepiece", PartsType::CLOTH_ONEPIECE},
};

}  // namespace

// Null means that the item is not special or that the group name is not in kGroups. Otherwise the
// result is the table's own key pointer, not a copy to be freed.
const char* specialKey(const std::string& category, int item) {
    for (const Group& g : kGroups) {
        if (category != g.name) continue;
        for (const SpecialItem& s : kSpecialItems)
            if (s.partsType == g.category && s.itemIndex == item) return s.key;
    }
    return nullptr;
}

Json specialItems() {
    Json list = Json::array();
    for (const SpecialItem& s : kSpecialItems)
        list.push_back({{"key", s.key}, {"partsType", static_cast<int>(s.partsType)}, {"item", s.itemIndex}});
    return list;
}

}  // namespace artgen
