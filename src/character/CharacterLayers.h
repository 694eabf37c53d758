#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Object.h"

class CharacterImage;

// The start order of a character's layers, bottom first. The painters and the
// depth buttons rely on it:
//  - the outline, the back hair and the body lie under the clothes (extra
//    items that go behind the body are put directly under it);
//  - socks, then the pants, the shoes directly over the pants, the skirt, the
//    top directly over the skirt and the one-piece directly over the top
//    (the top-depth toggle moves the top under the pants and back);
//  - the vest over the one-piece, so accessories put under the vest still
//    cover the rest of the outfit;
//  - the make-up directly under the eye white, the eye white under the lenses
//    and the lenses under the eye line;
//  - the front hair on top; accessories are added above everything.
inline constexpr std::array<std::string_view, 20> kCharacterLayerOrder = {
    "sprite_FrontHair_OutLIne",
    "sprite_BackHair",
    "sprite_BodySkin",
    "sprite_ClothSocks",
    "sprite_ClothPants",
    "sprite_ClothShoes",
    "sprite_ClothSkirt",
    "sprite_ClothTop",
    "sprite_ClothOnepiece",
    "sprite_ClothVest",
    "sprite_ClothOuter",
    "sprite_MakeUp",
    "sprite_EyeBG",
    "sprite_Lens_0",
    "sprite_Lens_1",
    "sprite_EyeLine",
    "sprite_Brow",
    "sprite_Mouth",
    "sprite_MouthLose",
    "sprite_FrontHair",
};

// Builds a character under parent: an object carrying the CharacterImage whose
// children are the layers in the start order, each a picture, with the blink
// component on the eye line. Layers of items not worn at the start (hair,
// clothes, the mouth's second layer) start hidden.
CharacterImage* BuildCharacterLayers(engine::Object* parent, std::string name = "Character");
