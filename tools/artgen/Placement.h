#pragma once

#include <optional>
#include <string_view>

namespace artgen {

struct Place {
    double x;
    double y;
};

// Where the game puts the picture of an item (centre of the picture, y up).
// Tables: brow mouth makeup fronthair backhair top pants skirt onepiece vest
// outer socks shoes acc etc.
std::optional<Place> placement(std::string_view table, int item);
int lastPlacedItem(std::string_view table);

}  // namespace artgen
