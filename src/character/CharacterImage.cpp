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
    const auto& b = slot.base;
    int hair = slot.hairColor;

    info->GetSprite_BodySkin(b[0], sprite_BodySkin.Get(), sprite_EyeLine.Get(), sprite_Mouth.Get(),
                             sprite_MakeUp.Get(), b[5]);
    info->GetSprite_EyeLine(b[1], sprite_EyeLine.Get(), sprite_EyeBG.Get(), Lenses(),
                            _eyeLineAniamtion.Get());
    info->GetSprite_Lens(b[2], slot.lensColor, Lenses(), 0, b[1]);
    info->GetSprite_Brow(b[3], sprite_Brow.Get());
    info->GetSprite_Mouth(b[4], sprite_Mouth.Get(), sprite_MouthLose.Get());
    info->GetSprite_MakeUp(b[5], sprite_MakeUp.Get(), this, b[0]);

    info->GetSprite_FrontHair(b[6], hair, sprite_FrontHair.Get());
    info->GetSprite_FrontHairOutLine(b[6], hair, sprite_FrontHair_OutLIne.Get());
    info->GetSprite_BackHair(b[7], hair, sprite_BackHair.Get(), sprite_FrontHair_OutLIne.Get());

    info->GetSprite_ClothTop(b[8], sprite_ClothTop.Get());
    info->GetSprite_ClothPants(b[9], sprite_ClothPants.Get());
    info->GetSprite_ClothSkirt(b[10], sprite_ClothSkirt.Get());
    info->GetSprite_ClothOnepiece(b[11], sprite_ClothOnepiece.Get());
    info->GetSprite_ClothVest(b[12], sprite_ClothVest.Get());
    info->GetSprite_ClothOuter(b[13], sprite_ClothOuter.Get());
    info->GetSprite_ClothSocks(b[14], sprite_ClothSocks.Get());
    info->GetSprite_ClothShoes(b[15], sprite_ClothShoes.Get(), this);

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
    const auto& b = slot.base;
    auto& current = SpriteManager::m_iCurrentBasePartsIndex;

    // The skin tints the make-up, so the make-up item must be known first.
    current[5] = b[5];
    model->SetClickItem(PartsType::BODY_SKIN, b[0]);
    model->SetClickItem(PartsType::EYELINE, b[1]);
    SpriteManager::m_iCurrentLensColor = slot.lensColor;
    current[1] = b[1];
    model->SetClickItem(PartsType::LENS, b[2]);
    model->SetClickItem(PartsType::BROW, b[3]);
    model->SetClickItem(PartsType::MOUTH, b[4]);
    model->SetClickItem(PartsType::MAKEUP, b[5]);
    SpriteManager::m_iCurrentHairColor = slot.hairColor;
    model->SetClickItem(PartsType::FRONT_HAIR, b[6]);
    model->SetClickItem(PartsType::BACK_HAIR, b[7]);
    for (int c = static_cast<int>(PartsType::CLOTH_TOP); c <= static_cast<int>(PartsType::CLOTH_SHOES); ++c)
        model->SetClickItem(static_cast<PartsType>(c), b[static_cast<size_t>(c)]);

    model->iClothTopDepthState = slot.topDepth;
    ApplyTopDepth(slot.topDepth);

    for (int item : slot.acc) model->SetClickItem(PartsType::ACC, item);
    for (int item : slot.etc) model->SetClickItem(PartsType::ETC, item);
}
