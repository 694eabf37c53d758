#include "character/CharacterImage.h"

#include "character/CharacterSlot.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"
#include "character/eyeLineAnimation.h"

using engine::Picture;

SpriteManager* CharacterImage::Model() const {
    SpriteManager* model = _spriteManager.Get();
    return model ? model : SpriteManager::_incetance;
}

engine::Object* CharacterImage::Container() const {
    return GetObject();
}

void CharacterImage::DestroyImages(std::vector<engine::Ref<engine::Object>>& images) {
    for (auto& image : images) {
        if (engine::Object* o = image.Get()) {
            // Hidden at once: the removal itself waits for the end of the frame.
            o->SetActive(false);
            engine::Destroy(o);
        }
    }
    images.clear();
}

void CharacterImage::ApplyTopDepth(int _depth) {
    Picture* top = sprite_ClothTop.Get();
    Picture* anchor = _depth != 0 ? sprite_ClothPants.Get() : sprite_ClothOnepiece.Get();
    if (top && anchor) SpriteInfo::MoveLayer(top, SpriteInfo::LayerIndex(anchor) - 1);
}

void CharacterImage::SetCharacterImage(int _slotIndex) {
    SetCharacterImage(CharacterSlot::Read(_slotIndex));
}

void CharacterImage::SetCharacterImage(const CharacterSlot& slot) {
    SpriteManager* model = Model();
    SpriteInfo* info = model ? model->Painter() : nullptr;
    if (!info) return;
    auto at = [&slot](PartsType type) { return slot.base[PartsIndex(type)]; };
    int hair = slot.hairColor;

    info->GetSprite_BodySkin(at(PartsType::BODY_SKIN), sprite_BodySkin.Get(), sprite_EyeLine.Get(),
                             sprite_Mouth.Get(), sprite_MakeUp.Get(), at(PartsType::MAKEUP));
    info->GetSprite_EyeLine(at(PartsType::EYELINE), sprite_EyeLine.Get(), sprite_EyeBG.Get(), Lenses(),
                            _eyeLineAniamtion.Get());
    info->GetSprite_Lens(at(PartsType::LENS), slot.lensColor, Lenses(), 0, at(PartsType::EYELINE));
    info->GetSprite_Brow(at(PartsType::BROW), sprite_Brow.Get());
    info->GetSprite_Mouth(at(PartsType::MOUTH), sprite_Mouth.Get(), sprite_MouthLose.Get());
    info->GetSprite_MakeUp(at(PartsType::MAKEUP), sprite_MakeUp.Get(), this, at(PartsType::BODY_SKIN));

    info->GetSprite_FrontHair(at(PartsType::FRONT_HAIR), hair, sprite_FrontHair.Get());
    info->GetSprite_FrontHairOutLine(at(PartsType::FRONT_HAIR), hair, sprite_FrontHair_OutLIne.Get());
    info->GetSprite_BackHair(at(PartsType::BACK_HAIR), hair, sprite_BackHair.Get(),
                             sprite_FrontHair_OutLIne.Get());

    info->GetSprite_ClothTop(at(PartsType::CLOTH_TOP), sprite_ClothTop.Get());
    info->GetSprite_ClothPants(at(PartsType::CLOTH_PANTS), sprite_ClothPants.Get());
    info->GetSprite_ClothSkirt(at(PartsType::CLOTH_SKIRT), sprite_ClothSkirt.Get());
    info->GetSprite_ClothOnepiece(at(PartsType::CLOTH_ONEPIECE), sprite_ClothOnepiece.Get());
    info->GetSprite_ClothVest(at(PartsType::CLOTH_VEST), sprite_ClothVest.Get());
    info->GetSprite_ClothOuter(at(PartsType::CLOTH_OUTER), sprite_ClothOuter.Get());
    info->GetSprite_ClothSocks(at(PartsType::CLOTH_SOCKS), sprite_ClothSocks.Get());
    info->GetSprite_ClothShoes(at(PartsType::CLOTH_SHOES), sprite_ClothShoes.Get(), this);

    ApplyTopDepth(slot.topDepth);

    DestroyImages(lst_CharImage_Acc);
    for (int item : slot.acc) model->SetCharacter_Acc(item, Container());
    DestroyImages(lst_CharImage_Etc);
    for (int item : slot.etc) model->SetCharacter_Etc(item, Container());
}

void CharacterImage::SetLoadCharacterImage(int _slotIndex) {
    SetLoadCharacterImage(CharacterSlot::Read(_slotIndex));
}

void CharacterImage::SetLoadCharacterImage(const CharacterSlot& slot) {
    SpriteManager* model = Model();
    if (!model) return;
    auto at = [&slot](PartsType type) { return slot.base[PartsIndex(type)]; };
    auto& current = SpriteManager::m_iCurrentBasePartsIndex;

    // The skin tints the make-up, so the make-up item must be known first.
    current[PartsIndex(PartsType::MAKEUP)] = at(PartsType::MAKEUP);
    model->SetClickItem(PartsType::BODY_SKIN, at(PartsType::BODY_SKIN));
    model->SetClickItem(PartsType::EYELINE, at(PartsType::EYELINE));
    SpriteManager::m_iCurrentLensColor = slot.lensColor;
    current[PartsIndex(PartsType::EYELINE)] = at(PartsType::EYELINE);
    model->SetClickItem(PartsType::LENS, at(PartsType::LENS));
    model->SetClickItem(PartsType::BROW, at(PartsType::BROW));
    model->SetClickItem(PartsType::MOUTH, at(PartsType::MOUTH));
    model->SetClickItem(PartsType::MAKEUP, at(PartsType::MAKEUP));
    SpriteManager::m_iCurrentHairColor = slot.hairColor;
    model->SetClickItem(PartsType::FRONT_HAIR, at(PartsType::FRONT_HAIR));
    model->SetClickItem(PartsType::BACK_HAIR, at(PartsType::BACK_HAIR));
    for (int c = static_cast<int>(PartsType::CLOTH_TOP); c <= static_cast<int>(PartsType::CLOTH_SHOES); ++c)
        model->SetClickItem(static_cast<PartsType>(c), at(static_cast<PartsType>(c)));

    model->iClothTopDepthState = slot.topDepth;
    ApplyTopDepth(slot.topDepth);

    for (int item : slot.acc) model->SetClickItem(PartsType::ACC, item);
    for (int item : slot.etc) model->SetClickItem(PartsType::ETC, item);
}
