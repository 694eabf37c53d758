#pragma once

#include <array>
#include <memory>
#include <vector>

#include "character/CharacterSlot.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Ref.h"

class Draggable_Character;
class SpriteManager;
class eyeLineAnimation;

// One displayed character. Its layers are the ordered children of its own
// object (later children are drawn over earlier ones).
class CharacterImage : public engine::Component {
public:
    engine::Ref<SpriteManager> _spriteManager;
    engine::Ref<engine::Picture> sprite_BodySkin;
    engine::Ref<engine::Picture> sprite_EyeBG;
    engine::Ref<engine::Picture> sprite_EyeLine;
    // [0] the eye on the left of the picture, [1] the one on the right.
    std::array<engine::Ref<engine::Picture>, 2> sprite_Lens;
    engine::Ref<engine::Picture> sprite_Brow;
    engine::Ref<engine::Picture> sprite_Mouth;
    engine::Ref<engine::Picture> sprite_MouthLose;
    engine::Ref<engine::Picture> sprite_MakeUp;
    engine::Ref<engine::Picture> sprite_FrontHair_OutLIne;
    engine::Ref<engine::Picture> sprite_FrontHair;
    engine::Ref<engine::Picture> sprite_BackHair;
    engine::Ref<engine::Picture> sprite_ClothTop;
    engine::Ref<engine::Picture> sprite_ClothPants;
    engine::Ref<engine::Picture> sprite_ClothSkirt;
    engine::Ref<engine::Picture> sprite_ClothOnepiece;
    engine::Ref<engine::Picture> sprite_ClothVest;
    engine::Ref<engine::Picture> sprite_ClothOuter;
    engine::Ref<engine::Picture> sprite_ClothSocks;
    engine::Ref<engine::Picture> sprite_ClothShoes;
    engine::Ref<eyeLineAnimation> _eyeLineAniamtion;
    engine::Ref<Draggable_Character> _dragCharacter;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    // Accessory and extra-item images made for this character; it owns them.
    std::vector<engine::Ref<engine::Object>> lst_CharImage_Acc;
    std::vector<engine::Ref<engine::Object>> lst_CharImage_Etc;
    // The record it was last painted from: a picture's recipe names it.
    CharacterSlot paintedRecord;

    // The object whose children are the layers.
    engine::Object* Container() const;
    std::array<engine::Picture*, 2> Lenses() const { return {sprite_Lens[0].Get(), sprite_Lens[1].Get()}; }

    // Paints this character from a save slot; the editor's state is untouched.
    void SetCharacterImage(int _slotIndex);
    void SetCharacterImage(const CharacterSlot& slot);
    // The record this character was last painted from (null: none yet), so
    // that a board can be put back as it was even after the slot changed.
    const std::shared_ptr<const CharacterSlot>& PaintedFrom() const { return paintedFrom_; }
    // Loads a save slot into the editor (called on the editor character).
    void SetLoadCharacterImage(int _slotIndex);
    void SetLoadCharacterImage(const CharacterSlot& slot);

    // The top goes under the layer beneath the pants (depth 1), or back
    // under the one-piece (depth 0).
    void ApplyTopDepth(int _depth);

private:
    std::shared_ptr<const CharacterSlot> paintedFrom_;
    SpriteManager* Model() const;
    static void DestroyImages(std::vector<engine::Ref<engine::Object>>& images);
};
