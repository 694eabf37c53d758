/*
 * Answers two questions about a table named by text: where an item's picture sits, and which item
 * number is the last with a place. Both first turn the name into a PartsType through kTables and
 * then read PlacementTables, so a new name has to be added to kTables before either can answer. An
 * unknown name gives nullopt or -1.
 */
#include "Placement.h"

#include "character/PlacementTables.h"

namespace artgen {
namespace {

// The art lines up with the very tables the game places its layers by.
struct Named {
    std::string_view name;
    PartsType category;
};

constexpr Named kTables[] = {
    {"brow", PartsType::BROW},
    {"mouth", PartsType::MOUTH},
    {"makeup", PartsType::MAKEUP},
    {"fronthair", PartsType::FRONT_HAIR},
    {"backhair", PartsType::BACK_HAIR},
    {"top", PartsType::CLOTH_TOP},
    {"pants", PartsType::CLOTH_PANTS},
    {"skirt", PartsType::CLOTH_SKIRT},
    {"onepiece", PartsType::CLOTH_ONEPIECE},
    {"vest", PartsType::CLOTH_VEST},
    {"outer", PartsType::CLOTH_OUTER},
    {"socks", PartsType::CLOTH_SOCKS},
    {"shoes", PartsType::CLOTH_SHOES},
    {"acc", PartsType::ACC},
    {"etc", PartsType::ETC},
};

std::optional<PartsType> CategoryOf(std::string_view table) {
    for (const Named& t : kTables)
        if (t.name == table) return t.category;
    return std::nullopt;
}

}  // namespace

std::optional<Place> placement(std::string_view table, int item) {
    auto category = CategoryOf(table);
    if (!category) return std::nullopt;
    auto p = PlacementTables::Lookup(*category, item);
    if (!p) return std::nullopt;
    return Place{p->x, p->y};
}

// The same -1 stands for an unknown name and for a category that Tables() does not list.
int lastPlacedItem(std::string_view table) {
    auto category = CategoryOf(table);
    if (!category) return -1;
    for (const auto& t : PlacementTables::Tables())
        if (t.category == *category) return t.last;
    return -1;
}

}  // namespace artgen
