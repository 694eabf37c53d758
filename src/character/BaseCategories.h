#pragma once

#include <array>
#include <span>

#include "character/PartsType.h"
#include "character/SpriteCatalogue.h"
#include "engine/Picture.h"
#include "engine/Sprite.h"

class CharacterImage;
class SpriteInfo;
class SpriteManager;
class eyeLineAnimation;

// The base categories, one row each in PartsType order: where the pictures
// of its items are, which layers of a character show them, how they are
// painted and what an item button calls. Choosing, painting (the editor
// character and every copy painted from a save slot), resetting and the list
// buttons all go through these rows.
namespace BaseCategories {

// The colour number a category's pictures come in.
enum class Colour { None, Hair, Lens };

// The layers of the character being painted: the editor character's (the
// model's fields) or a copy's, under the same names.
struct Layers {
    engine::Picture* sprite_BodySkin = nullptr;
    engine::Picture* sprite_EyeBG = nullptr;
    engine::Picture* sprite_EyeLine = nullptr;
    engine::Picture* sprite_Lens_0 = nullptr;
    engine::Picture* sprite_Lens_1 = nullptr;
    engine::Picture* sprite_Brow = nullptr;
    engine::Picture* sprite_Mouth = nullptr;
    engine::Picture* sprite_MouthLose = nullptr;
    engine::Picture* sprite_MakeUp = nullptr;
    engine::Picture* sprite_FrontHair_OutLIne = nullptr;
    engine::Picture* sprite_FrontHair = nullptr;
    engine::Picture* sprite_BackHair = nullptr;
    engine::Picture* sprite_ClothTop = nullptr;
    engine::Picture* sprite_ClothPants = nullptr;
    engine::Picture* sprite_ClothSkirt = nullptr;
    engine::Picture* sprite_ClothOnepiece = nullptr;
    engine::Picture* sprite_ClothVest = nullptr;
    engine::Picture* sprite_ClothOuter = nullptr;
    engine::Picture* sprite_ClothSocks = nullptr;
    engine::Picture* sprite_ClothShoes = nullptr;
    eyeLineAnimation* blink = nullptr;
    // The whole character, for the painters that order layers against others.
    CharacterImage* character = nullptr;

    static Layers Of(const SpriteManager& editor);
    static Layers Of(CharacterImage& character);
};

// What the character being painted looks like apart from the item: its
// colour numbers and its base items (the make-up is tinted by the skin, the
// lenses follow the eye line).
struct Look {
    int hair = 0;
    std::array<int, 2> lens{};
    std::array<int, kBasePartsCount> base{};
};

struct Row {
    PartsType type;
    // The catalogue table its items index (a field of SpriteCatalogue).
    const char* catalogue;
    // How many items the list has, and the picture of one as its button shows
    // it, with the pictures in colour number `colour` (ignored for Colour::None).
    int (*itemCount)(const SpriteCatalogue&, int colour);
    engine::SpriteRef (*itemPicture)(const SpriteCatalogue&, int item, int colour);
    // The layers it draws on (the second may be none); choosing item 0 (and
    // below) hides them, except for the body skin, whose every item is painted.
    std::array<engine::Picture * Layers::*, 2> layers;
    bool noneHides;
    // Paints the item on the character's layers; the painters hide a layer
    // for an item without a picture.
    void (*paint)(SpriteInfo&, const Layers&, int item, const Look&);
    // What an item button calls: the category's own setter, in the current colours.
    void (*set)(SpriteManager&, int item);
    Colour colour;
};

std::span<const Row> Rows();
// The row of a base category; nullptr for any other category.
const Row* Find(PartsType type);

}  // namespace BaseCategories
