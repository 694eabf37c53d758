/*
 * Builds the object tree of a character: a root carrying the CharacterImage, and one picture child
 * for each name in kCharacterLayerOrder, made in that order because the order of the children is
 * the drawing order. Each picture is stored in the matching field, and the steps after the loop
 * work through those fields, so the names and the fields have to agree.
 */
#include "character/CharacterLayers.h"

#include "character/CharacterImage.h"
#include "character/eyeLineAnimation.h"
#include "engine/Picture.h"

using engine::Object;
using engine::Picture;

// The pictures get no sprite here; that is left to the painters. The returned component lives on
// the new root under parent, so the caller does not delete it.
CharacterImage* BuildCharacterLayers(Object* parent, std::string name) {
    Object* root = Object::Create(std::move(name), parent);
    auto* character = root->AddComponent<CharacterImage>();

    auto layer = [&](std::string_view layerName) {
        Object* o = Object::Create(std::string(layerName), root);
        return o->AddComponent<Picture>();
    };
    // Names are matched as exact text, odd capitals included. A name without a branch would still
    // make a child, but no field would point to it, so a new layer needs an entry in the order
    // list and a branch here.
    for (std::string_view layerName : kCharacterLayerOrder) {
        Picture* p = layer(layerName);
        if (layerName == "sprite_FrontHair_OutLIne")
            character->sprite_FrontHair_OutLIne = p;
        else if (layerName == "sprite_BackHair")
            character->sprite_BackHair = p;
        else if (layerName == "sprite_BodySkin")
            character->sprite_BodySkin = p;
        else if (layerName == "sprite_ClothSocks")
            character->sprite_ClothSocks = p;
        else if (layerName == "sprite_ClothPants")
            character->sprite_ClothPants = p;
        else if (layerName == "sprite_ClothShoes")
            character->sprite_ClothShoes = p;
        else if (layerName == "sprite_ClothSkirt")
            character->sprite_ClothSkirt = p;
        else if (layerName == "sprite_ClothTop")
            character->sprite_ClothTop = p;
        else if (layerName == "sprite_ClothOnepiece")
            character->sprite_ClothOnepiece = p;
        else if (layerName == "sprite_ClothVest")
            character->sprite_ClothVest = p;
        else if (layerName == "sprite_ClothOuter")
            character->sprite_ClothOuter = p;
        else if (layerName == "sprite_MakeUp")
            character->sprite_MakeUp = p;
        else if (layerName == "sprite_EyeBG")
            character->sprite_EyeBG = p;
        else if (layerName == "sprite_Lens_0")
            character->sprite_Lens[0] = p;
        else if (layerName == "sprite_Lens_1")
            character->sprite_Lens[1] = p;
        else if (layerName == "sprite_EyeLine")
            character->sprite_EyeLine = p;
        else if (layerName == "sprite_Brow")
            character->sprite_Brow = p;
        else if (layerName == "sprite_Mouth")
            character->sprite_Mouth = p;
        else if (layerName == "sprite_MouthLose")
            character->sprite_MouthLose = p;
        else if (layerName == "sprite_FrontHair")
            character->sprite_FrontHair = p;
    }
    // Twelve of the twenty layers are switched off. The body, make-up, eye white, both lenses, eye
    // line, brow and mouth stay on, which fits a start character without hair or clothes. The
    // fields are used without a null check, so each must have been filled in the loop.
    for (auto* hidden : {character->sprite_FrontHair_OutLIne.Get(), character->sprite_BackHair.Get(),
                         character->sprite_ClothSocks.Get(), character->sprite_ClothPants.Get(),
                         character->sprite_ClothShoes.Get(), character->sprite_ClothSkirt.Get(),
                         character->sprite_ClothTop.Get(), character->sprite_ClothOnepiece.Get(),
                         character->sprite_ClothVest.Get(), character->sprite_ClothOuter.Get(),
                         character->sprite_MouthLose.Get(), character->sprite_FrontHair.Get()})
        hidden->GetObject()->SetActive(false);

    Picture* eyeLine = character->sprite_EyeLine.Get();
    // The blink sits on the eye line's own object and is handed the picture it changes. Index 1 is
    // the eye line of both the start character and the empty slot, so the frames fit before any
    // item is chosen.
    auto* blink = eyeLine->GetObject()->AddComponent<eyeLineAnimation>();
    blink->_image_Sprite = eyeLine;
    blink->iEyeLineIndex = 1;
    character->_eyeLineAniamtion = blink;
    return character;
}
