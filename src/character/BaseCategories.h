#pragma once

#include <array>
#include <span>

#include "character/PartsType.h"
#include "character/SpriteCatalogue.h"
#include "engine/Picture.h"
#include "engine/Sprite.h"

class SpriteInfo;
class SpriteManager;

// The base categories, one row each in PartsType order: where the pictures
// of its items are, which layers of the editor character show them, how they
// are painted and what an item button calls. Choosing, painting, resetting
// and the list buttons all go through these rows.
namespace BaseCategories {

// The colour number a category's pictures come in.
enum class Colour { None, Hair, Lens };

// The colour numbers a paint uses.
struct Colours {
    int hair = 0;
    std::array<int, 2> lens{};
};

struct Row {
    PartsType type;
    // The catalogue table its items index (a field of SpriteCatalogue).
    const char* catalogue;
    // How many items the list has, and the picture of one as its button shows
    // it, with the pictures in colour number `colour` (ignored for Colour::None).
    int (*itemCount)(const SpriteCatalogue&, int colour);
    engine::SpriteRef (*itemPicture)(const SpriteCatalogue&, int item, int colour);
    // The editor layers it draws on; item 0 (and below) hides them, except
    // for the body skin, whose every item is painted.
    std::array<engine::Picture*, 2> (*layers)(const SpriteManager&);
    bool noneHides;
    // Paints the item on the editor character in these colours.
    void (*paint)(SpriteManager&, SpriteInfo&, int item, const Colours&);
    // What an item button calls: the category's own setter, in the current colours.
    void (*set)(SpriteManager&, int item);
    Colour colour;
};

std::span<const Row> Rows();
// The row of a base category; nullptr for any other category.
const Row* Find(PartsType type);

}  // namespace BaseCategories
