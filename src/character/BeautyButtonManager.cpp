#include "character/BeautyButtonManager.h"

#include "app/Sound_EffectManager.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "studio/UIFrameManager.h"

SpriteManager* BeautyButtonManager::Model() const {
    SpriteManager* model = _spriteManager.Get();
    return model ? model : SpriteManager::_incetance;
}

void BeautyButtonManager::SetClick() {
    _SetClick(_partsType, iItemIndex);
}

void BeautyButtonManager::_SetClick(PartsType _type, int _itemIndex) {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase02();
    HideNewImage();
    SpriteManager* model = Model();
    if (!model) return;
    UIPartsList* list = _uiPartsList.Get();
    auto mark = [&] {
        if (list) list->InitList(_itemIndex);
    };
    const auto colours = SpriteManager::m_iCurrentLensColor;
    const int hair = SpriteManager::m_iCurrentHairColor;

    switch (_type) {
        case PartsType::BODY_SKIN:
            mark();
            model->SetCharacter_BodySkin(_itemIndex);
            break;
        case PartsType::EYELINE:
            mark();
            model->SetCharacter_EyeLine(_itemIndex);
            break;
        case PartsType::LENS:
            mark();
            model->SetCharacter_Lens(_itemIndex, colours);
            break;
        case PartsType::BROW:
            mark();
            model->SetCharacter_Brow(_itemIndex);
            break;
        case PartsType::MOUTH:
            mark();
            model->SetCharacter_Mouth(_itemIndex);
            break;
        case PartsType::MAKEUP:
            mark();
            model->SetCharacter_MakeUp(_itemIndex);
            break;
        case PartsType::FRONT_HAIR:
            mark();
            model->SetCharacter_FrontHair(_itemIndex, hair);
            break;
        case PartsType::BACK_HAIR:
            mark();
            model->SetCharacter_BackHair(_itemIndex, hair);
            break;
        case PartsType::CLOTH_TOP:
            mark();
            model->SetCharacter_ClothTop(_itemIndex);
            break;
        case PartsType::CLOTH_PANTS:
            mark();
            model->SetCharacter_ClothPants(_itemIndex);
            break;
        case PartsType::CLOTH_SKIRT:
            mark();
            model->SetCharacter_ClothSkirt(_itemIndex);
            break;
        case PartsType::CLOTH_ONEPIECE:
            mark();
            model->SetCharacter_ClothOnepiece(_itemIndex);
            break;
        case PartsType::CLOTH_VEST:
            mark();
            model->SetCharacter_ClothVest(_itemIndex);
            break;
        case PartsType::CLOTH_OUTER:
            mark();
            model->SetCharacter_ClothOuter(_itemIndex);
            break;
        case PartsType::CLOTH_SOCKS:
            mark();
            model->SetCharacter_ClothSocks(_itemIndex);
            break;
        case PartsType::CLOTH_SHOES:
            mark();
            model->SetCharacter_ClothShoes(_itemIndex);
            break;
        case PartsType::ACC:
            mark();
            model->SetCharacter_Acc(_itemIndex, this);
            return;
        case PartsType::ETC:
            mark();
            model->SetCharacter_Etc(_itemIndex, this);
            return;
        case PartsType::BACKGROUND_DECO:
            model->SetCharacter_BackDeco(_itemIndex, this);
            return;
        case PartsType::BACKGROUND:
            mark();
            model->SetCharacter_Pattern(_itemIndex);
            return;
        case PartsType::TEXT:
            if (_itemIndex == 0)
                model->SetCharacter_TextBox(this);
            else
                model->SetCharacter_TextImage(_itemIndex, this);
            return;
        case PartsType::FRAME_01:
        case PartsType::FRAME_02:
        case PartsType::FRAME_03:
            mark();
            if (UIFrameManager* frames = model->_uiFrameManager.Get())
                frames->SetFrame(static_cast<int>(_type) - static_cast<int>(PartsType::FRAME_01) + 1,
                                 _itemIndex);
            return;
    }
    SetEnableButton(_type);
}

void BeautyButtonManager::SetEnableButton(PartsType _type) {
    SpriteManager* model = Model();
    int category = static_cast<int>(_type);
    if (!model || category < 0 || category >= static_cast<int>(model->g_ItemEnableListButton.size())) return;
    model->g_ItemEnableListButton[static_cast<size_t>(category)] = g_ButtonSelect;
}

void BeautyButtonManager::ShowNewImage() {
    if (engine::Object* mark = g_NewImage.Get()) mark->SetActive(true);
}

void BeautyButtonManager::HideNewImage() {
    if (engine::Object* mark = g_NewImage.Get(); mark && mark->ActiveSelf()) mark->SetActive(false);
}
