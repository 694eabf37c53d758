#include "character/SpriteManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/UIManager.h"
#include "character/BeautyButtonManager.h"
#include "character/CharacterImage.h"
#include "character/ColorTables.h"
#include "character/SpriteInfo.h"
#include "character/UIPartsList.h"
#include "character/eyeLineAnimation.h"
#include "engine/Log.h"

using engine::Object;
using engine::Picture;

namespace {

template <size_t N, class Pick>
std::array<engine::Color, N> Colors(Pick pick) {
    std::array<engine::Color, N> out{};
    for (size_t i = 0; i < N; ++i) {
        ColorTables::Rgb c = pick(i);
        out[i] = SpriteManager::SetColor(c.r, c.g, c.b);
    }
    return out;
}

Object* ObjectOf(const engine::Ref<Picture>& layer) {
    Picture* p = layer.Get();
    return p ? p->GetObject() : nullptr;
}

void Hide(const engine::Ref<Picture>& layer) {
    if (Object* o = ObjectOf(layer)) o->SetActive(false);
}

}  // namespace

const std::array<engine::Color, 15> SpriteManager::color_EyeLine =
    Colors<15>([](size_t i) { return ColorTables::kSkin[i].eyeLine; });
const std::array<engine::Color, 15> SpriteManager::color_MouthBG =
    Colors<15>([](size_t i) { return ColorTables::kSkin[i].mouthBG; });
const std::array<engine::Color, 15> SpriteManager::color_MakeUpDot =
    Colors<15>([](size_t i) { return ColorTables::kSkin[i].makeUpDot; });
const std::array<engine::Color, 15> SpriteManager::color_MakeUpImage01 =
    Colors<15>([](size_t i) { return ColorTables::kSkin[i].makeUpImage01; });
const std::array<engine::Color, 16> SpriteManager::color_HairOutLine =
    Colors<16>([](size_t i) { return ColorTables::kHairOutLine[i]; });
const std::array<engine::Color, 8> SpriteManager::color_Text =
    Colors<8>([](size_t i) { return ColorTables::kText[i]; });

void SpriteManager::OnCreated() {
    _incetance = this;
    e_GameScene = NORMAL;
    iClothTopDepthState = 0;
    m_iCurrentBasePartsIndex.fill(0);
    lst_iCurrentAccPartsIndex.clear();
    lst_iCurrentEtcPartsIndex.clear();
    m_iCurrentBgItemReversal = 0;
    m_iCurrentTextColor = 8;
    SetTextColor();
    m_iCurrentHairColor = 3;
    m_iCurrentLensColor = {2, 2};
    m_iCurrentBasePartsIndex[1] = 1;
    m_iCurrentBasePartsIndex[2] = 1;
    m_iCurrentBasePartsIndex[3] = 1;
    m_iCurrentBasePartsIndex[4] = 1;
    m_iCurrentBasePartsIndex[5] = 2;
    lst_CurrentCharacter_StudioBasic.clear();
    lst_CurrentBackDeco_StudioBasic.clear();
    lst_CurrentTextImage_StudioBasic.clear();
    // The shop reveals the special items already won once it exists.
}

void SpriteManager::OnDestroyed() {
    if (_incetance == this) _incetance = nullptr;
}

void SpriteManager::SetEditorCharacter(CharacterImage* character) {
    _mainCharacterImage = character;
    if (!character) return;
    t_Character = character->Container();
    _eyeLineAnimation = character->_eyeLineAniamtion;
    sprite_BodySkin = character->sprite_BodySkin;
    sprite_EyeBG = character->sprite_EyeBG;
    sprite_EyeLine = character->sprite_EyeLine;
    sprite_Lens = character->sprite_Lens;
    sprite_Brow = character->sprite_Brow;
    sprite_Mouth = character->sprite_Mouth;
    sprite_MouthLose = character->sprite_MouthLose;
    sprite_MakeUp = character->sprite_MakeUp;
    sprite_FrontHair_OutLIne = character->sprite_FrontHair_OutLIne;
    sprite_FrontHair = character->sprite_FrontHair;
    sprite_BackHair = character->sprite_BackHair;
    sprite_ClothTop = character->sprite_ClothTop;
    sprite_ClothPants = character->sprite_ClothPants;
    sprite_ClothSkirt = character->sprite_ClothSkirt;
    sprite_ClothOnepiece = character->sprite_ClothOnepiece;
    sprite_ClothVest = character->sprite_ClothVest;
    sprite_ClothOuter = character->sprite_ClothOuter;
    sprite_ClothSocks = character->sprite_ClothSocks;
    sprite_ClothShoes = character->sprite_ClothShoes;
}

UIManager* SpriteManager::ScreenManager() const {
    UIManager* m = _uiManager.Get();
    return m ? m : UIManager::_uiManager;
}

void SpriteManager::SetTextColor() {
    if (m_iCurrentTextColor < 1 || m_iCurrentTextColor > 8) return;
    const ColorTables::Rgb preview = m_iCurrentTextColor == 1
                                         ? ColorTables::kTextPreviewForColor1
                                         : ColorTables::kText[static_cast<size_t>(m_iCurrentTextColor - 1)];
    for (auto& picture : _TextUIColor)
        if (Picture* p = picture.Get()) p->color = SetColor(preview.r, preview.g, preview.b);
}

// ---- editor setters ----

// Paints one base category of the editor character with the current colours.
void SpriteManager::PaintBaseCategory(int category, int item) {
    SpriteInfo* info = Painter();
    if (!info) return;
    const auto& current = m_iCurrentBasePartsIndex;
    switch (static_cast<PartsType>(category)) {
        case PartsType::BODY_SKIN:
            info->GetSprite_BodySkin(item, sprite_BodySkin.Get(), sprite_EyeLine.Get(), sprite_Mouth.Get(),
                                     sprite_MakeUp.Get(), current[5]);
            break;
        case PartsType::EYELINE:
            info->GetSprite_EyeLine(item, sprite_EyeLine.Get(), sprite_EyeBG.Get(),
                                    {sprite_Lens[0].Get(), sprite_Lens[1].Get()}, _eyeLineAnimation.Get());
            break;
        case PartsType::LENS:
            info->GetSprite_Lens(item, m_iCurrentLensColor, {sprite_Lens[0].Get(), sprite_Lens[1].Get()}, 0,
                                 current[1]);
            break;
        case PartsType::BROW:
            info->GetSprite_Brow(item, sprite_Brow.Get());
            break;
        case PartsType::MOUTH:
            info->GetSprite_Mouth(item, sprite_Mouth.Get(), sprite_MouthLose.Get());
            break;
        case PartsType::MAKEUP:
            info->GetSprite_MakeUp(item, sprite_MakeUp.Get(), _mainCharacterImage.Get(), current[0]);
            break;
        case PartsType::FRONT_HAIR:
            info->GetSprite_FrontHair(item, m_iCurrentHairColor, sprite_FrontHair.Get());
            info->GetSprite_FrontHairOutLine(item, m_iCurrentHairColor, sprite_FrontHair_OutLIne.Get());
            break;
        case PartsType::BACK_HAIR:
            info->GetSprite_BackHair(item, m_iCurrentHairColor, sprite_BackHair.Get(),
                                     sprite_FrontHair_OutLIne.Get());
            break;
        case PartsType::CLOTH_TOP:
            info->GetSprite_ClothTop(item, sprite_ClothTop.Get());
            break;
        case PartsType::CLOTH_PANTS:
            info->GetSprite_ClothPants(item, sprite_ClothPants.Get());
            break;
        case PartsType::CLOTH_SKIRT:
            info->GetSprite_ClothSkirt(item, sprite_ClothSkirt.Get());
            break;
        case PartsType::CLOTH_ONEPIECE:
            info->GetSprite_ClothOnepiece(item, sprite_ClothOnepiece.Get());
            break;
        case PartsType::CLOTH_VEST:
            info->GetSprite_ClothVest(item, sprite_ClothVest.Get());
            break;
        case PartsType::CLOTH_OUTER:
            info->GetSprite_ClothOuter(item, sprite_ClothOuter.Get());
            break;
        case PartsType::CLOTH_SOCKS:
            info->GetSprite_ClothSocks(item, sprite_ClothSocks.Get());
            break;
        case PartsType::CLOTH_SHOES:
            info->GetSprite_ClothShoes(item, sprite_ClothShoes.Get(), _mainCharacterImage.Get());
            break;
        default:
            break;
    }
}

void SpriteManager::SetCharacter_BodySkin(int _itemIndex) {
    m_iCurrentBasePartsIndex[0] = _itemIndex;
    PaintBaseCategory(0, _itemIndex);
}

void SpriteManager::SetCharacter_EyeLine(int _itemIndex) {
    m_iCurrentBasePartsIndex[1] = _itemIndex;
    if (_itemIndex > 0) {
        PaintBaseCategory(1, _itemIndex);
    } else {
        // Lenses and blinking are left as they are.
        Hide(sprite_EyeBG);
        Hide(sprite_EyeLine);
    }
}

void SpriteManager::SetCharacter_Lens(int _itemIndex, std::array<int, 2> _colorIndex) {
    m_iCurrentBasePartsIndex[2] = _itemIndex;
    if (_itemIndex > 0) {
        if (SpriteInfo* info = Painter())
            info->GetSprite_Lens(_itemIndex, _colorIndex, {sprite_Lens[0].Get(), sprite_Lens[1].Get()}, 0,
                                 m_iCurrentBasePartsIndex[1]);
    } else {
        Hide(sprite_Lens[0]);
        Hide(sprite_Lens[1]);
    }
}

namespace {
template <class Paint>
void SetPlain(int category, int item, const engine::Ref<Picture>& layer, Paint paint) {
    SpriteManager::m_iCurrentBasePartsIndex[static_cast<size_t>(category)] = item;
    if (item > 0)
        paint();
    else
        Hide(layer);
}
}  // namespace

void SpriteManager::SetCharacter_Brow(int i) {
    SetPlain(3, i, sprite_Brow, [&] { PaintBaseCategory(3, i); });
}

void SpriteManager::SetCharacter_Mouth(int i) {
    SetPlain(4, i, sprite_Mouth, [&] { PaintBaseCategory(4, i); });
    if (i <= 0) Hide(sprite_MouthLose);
}

void SpriteManager::SetCharacter_MakeUp(int i) {
    SetPlain(5, i, sprite_MakeUp, [&] { PaintBaseCategory(5, i); });
}

void SpriteManager::SetCharacter_FrontHair(int _itemIndex, int _colorIndex) {
    m_iCurrentBasePartsIndex[6] = _itemIndex;
    if (_itemIndex > 0) {
        if (SpriteInfo* info = Painter()) {
            info->GetSprite_FrontHair(_itemIndex, _colorIndex, sprite_FrontHair.Get());
            info->GetSprite_FrontHairOutLine(_itemIndex, _colorIndex, sprite_FrontHair_OutLIne.Get());
        }
    } else {
        Hide(sprite_FrontHair);
        Hide(sprite_FrontHair_OutLIne);
    }
}

void SpriteManager::SetCharacter_BackHair(int _itemIndex, int _colorIndex) {
    m_iCurrentBasePartsIndex[7] = _itemIndex;
    if (_itemIndex > 0) {
        if (SpriteInfo* info = Painter())
            info->GetSprite_BackHair(_itemIndex, _colorIndex, sprite_BackHair.Get(),
                                     sprite_FrontHair_OutLIne.Get());
    } else {
        // The outline stays where it is.
        Hide(sprite_BackHair);
    }
}

void SpriteManager::SetCharacter_ClothTop(int i) {
    SetPlain(8, i, sprite_ClothTop, [&] { PaintBaseCategory(8, i); });
}
void SpriteManager::SetCharacter_ClothPants(int i) {
    SetPlain(9, i, sprite_ClothPants, [&] { PaintBaseCategory(9, i); });
}
void SpriteManager::SetCharacter_ClothSkirt(int i) {
    SetPlain(10, i, sprite_ClothSkirt, [&] { PaintBaseCategory(10, i); });
}
void SpriteManager::SetCharacter_ClothOnepiece(int i) {
    SetPlain(11, i, sprite_ClothOnepiece, [&] { PaintBaseCategory(11, i); });
}
void SpriteManager::SetCharacter_ClothVest(int i) {
    SetPlain(12, i, sprite_ClothVest, [&] { PaintBaseCategory(12, i); });
}
void SpriteManager::SetCharacter_ClothOuter(int i) {
    SetPlain(13, i, sprite_ClothOuter, [&] { PaintBaseCategory(13, i); });
}
void SpriteManager::SetCharacter_ClothSocks(int i) {
    SetPlain(14, i, sprite_ClothSocks, [&] { PaintBaseCategory(14, i); });
}
void SpriteManager::SetCharacter_ClothShoes(int i) {
    SetPlain(15, i, sprite_ClothShoes, [&] { PaintBaseCategory(15, i); });
}

// ---- accessories and extra items ----

namespace {

Object* MakeItemImage(const engine::Template& prefab, Object* container, const char* name) {
    Object* image = prefab ? prefab.Instantiate(container) : nullptr;
    if (!image) {
        image = Object::Create(name, container);
        image->AddComponent<Picture>();
    }
    image->SetAsLastSibling();
    image->localScale = {4, 4, 4};
    return image;
}

Picture* PictureOf(Object* image) {
    Picture* p = image->GetComponent<Picture>();
    return p ? p : image->GetComponentInChildren<Picture>(true);
}

void TakeOff(engine::Ref<Object>& image) {
    if (Object* o = image.Get()) {
        o->SetActive(false);
        engine::Destroy(o);
    }
    image.Reset();
}

void SetMark(const engine::Ref<Object>& mark, bool shown) {
    if (Object* o = mark.Get()) o->SetActive(shown);
}

void RemoveFirst(std::vector<int>& list, int item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void SpriteManager::AddItemImage(bool acc, int item, Object* container, CharacterImage* character,
                                 BeautyButtonManager* button) {
    SpriteInfo* info = Painter();
    if (!container) return;
    Object* image = MakeItemImage(acc ? sprite_AccPrefeb : sprite_EtcPrefeb, container, acc ? "Acc" : "Etc");
    if (button) {
        (acc ? button->g_AccMakeObject : button->g_EtcMakeObject) = image;
        (acc ? lst_iCurrentAccPartsIndex : lst_iCurrentEtcPartsIndex).push_back(item);
    } else if (character) {
        (acc ? character->lst_CharImage_Acc : character->lst_CharImage_Etc).push_back(image);
    }
    // Some accessories sit under the vest, some extra items behind the body.
    if (character) {
        Picture* under = nullptr;
        if (acc && SpriteInfo::IsIn(SpriteInfo::kAccUnderVest, item))
            under = character->sprite_ClothVest.Get();
        if (!acc && SpriteInfo::IsIn(SpriteInfo::kEtcUnderBody, item))
            under = character->sprite_BodySkin.Get();
        if (under) image->SetSiblingIndex(SpriteInfo::LayerIndex(under));
    }
    if (info) {
        if (acc)
            info->GetSprite_Acc(item, PictureOf(image));
        else
            info->GetSprite_Etc(item, PictureOf(image));
    }
}

void SpriteManager::SetCharacter_Acc(int _itemIndex, BeautyButtonManager* _buttonManager) {
    if (!_buttonManager) return;
    if (!_buttonManager->g_AccMakeObject) {
        SetMark(_buttonManager->g_ButtonEquipCheck, true);
        AddItemImage(true, _itemIndex, t_Character.Get(), _mainCharacterImage.Get(), _buttonManager);
    } else {
        RemoveFirst(lst_iCurrentAccPartsIndex, _itemIndex);
        SetMark(_buttonManager->g_ButtonEquipCheck, false);
        TakeOff(_buttonManager->g_AccMakeObject);
    }
}

void SpriteManager::SetCharacter_Etc(int _itemIndex, BeautyButtonManager* _buttonManager) {
    if (!_buttonManager) return;
    if (!_buttonManager->g_EtcMakeObject) {
        SetMark(_buttonManager->g_ButtonEquipCheck, true);
        AddItemImage(false, _itemIndex, t_Character.Get(), _mainCharacterImage.Get(), _buttonManager);
    } else {
        RemoveFirst(lst_iCurrentEtcPartsIndex, _itemIndex);
        SetMark(_buttonManager->g_ButtonEquipCheck, false);
        TakeOff(_buttonManager->g_EtcMakeObject);
    }
}

void SpriteManager::SetCharacter_Acc(int _itemIndex, Object* _character) {
    if (!_character) return;
    AddItemImage(true, _itemIndex, _character, _character->GetComponentInParent<CharacterImage>(), nullptr);
}

void SpriteManager::SetCharacter_Etc(int _itemIndex, Object* _character) {
    if (!_character) return;
    AddItemImage(false, _itemIndex, _character, _character->GetComponentInParent<CharacterImage>(), nullptr);
}

void SpriteManager::SetCharacter_AccAllReset() {
    UIPartsList* list = _uiPartsList_ACC.Get();
    if (!list) return;
    for (size_t i = 0; i < list->_beautyButtonManager.size(); ++i) {
        BeautyButtonManager* button = list->_beautyButtonManager[i].Get();
        if (!button || !button->g_AccMakeObject) continue;
        RemoveFirst(lst_iCurrentAccPartsIndex, static_cast<int>(i));
        SetMark(button->g_ButtonEquipCheck, false);
        TakeOff(button->g_AccMakeObject);
    }
}

void SpriteManager::SetCharacter_EtcAllReset() {
    UIPartsList* list = _uiPartsList_ETC.Get();
    if (!list) return;
    for (size_t i = 0; i < list->_beautyButtonManager.size(); ++i) {
        BeautyButtonManager* button = list->_beautyButtonManager[i].Get();
        if (!button || !button->g_EtcMakeObject) continue;
        RemoveFirst(lst_iCurrentEtcPartsIndex, static_cast<int>(i));
        SetMark(button->g_ButtonEquipCheck, false);
        TakeOff(button->g_EtcMakeObject);
    }
}

// ---- choosing, remembering, resetting ----

void SpriteManager::SetClickItem(PartsType _partsType, int _itemIndex) {
    int category = static_cast<int>(_partsType);
    if (category < 0 || category > static_cast<int>(PartsType::ETC)) return;
    UIManager* screens = ScreenManager();
    UIPartsList* list = screens ? screens->_uiPartList[static_cast<size_t>(category)].Get() : nullptr;
    if (list) list->InitList(_itemIndex);

    if (category < kBasePartsCount) {
        switch (_partsType) {
            case PartsType::BODY_SKIN:
                SetCharacter_BodySkin(_itemIndex);
                break;
            case PartsType::EYELINE:
                SetCharacter_EyeLine(_itemIndex);
                break;
            case PartsType::LENS:
                SetCharacter_Lens(_itemIndex, m_iCurrentLensColor);
                break;
            case PartsType::BROW:
                SetCharacter_Brow(_itemIndex);
                break;
            case PartsType::MOUTH:
                SetCharacter_Mouth(_itemIndex);
                break;
            case PartsType::MAKEUP:
                SetCharacter_MakeUp(_itemIndex);
                break;
            case PartsType::FRONT_HAIR:
                SetCharacter_FrontHair(_itemIndex, m_iCurrentHairColor);
                break;
            case PartsType::BACK_HAIR:
                SetCharacter_BackHair(_itemIndex, m_iCurrentHairColor);
                break;
            case PartsType::CLOTH_TOP:
                SetCharacter_ClothTop(_itemIndex);
                break;
            case PartsType::CLOTH_PANTS:
                SetCharacter_ClothPants(_itemIndex);
                break;
            case PartsType::CLOTH_SKIRT:
                SetCharacter_ClothSkirt(_itemIndex);
                break;
            case PartsType::CLOTH_ONEPIECE:
                SetCharacter_ClothOnepiece(_itemIndex);
                break;
            case PartsType::CLOTH_VEST:
                SetCharacter_ClothVest(_itemIndex);
                break;
            case PartsType::CLOTH_OUTER:
                SetCharacter_ClothOuter(_itemIndex);
                break;
            case PartsType::CLOTH_SOCKS:
                SetCharacter_ClothSocks(_itemIndex);
                break;
            case PartsType::CLOTH_SHOES:
                SetCharacter_ClothShoes(_itemIndex);
                break;
            default:
                break;
        }
        if (list) SetEnableButton(_partsType, list, _itemIndex);
        return;
    }

    BeautyButtonManager* button = list ? list->ButtonAt(_itemIndex) : nullptr;
    if (!button) {
        // Only a damaged store names an item that has no button.
        engine::Log::Warning(
            fmt::format("{} item {} has no button; not worn", PartsTypeName(_partsType), _itemIndex));
        return;
    }
    if (_partsType == PartsType::ACC)
        SetCharacter_Acc(_itemIndex, button);
    else
        SetCharacter_Etc(_itemIndex, button);
}

void SpriteManager::SetEnableButton(PartsType _partsType, UIPartsList* _uiPartsList, int _itemIndex) {
    int category = static_cast<int>(_partsType);
    if (!_uiPartsList || category < 0 || category >= static_cast<int>(g_ItemEnableListButton.size())) return;
    BeautyButtonManager* button = _uiPartsList->ButtonAt(_itemIndex);
    g_ItemEnableListButton[static_cast<size_t>(category)] =
        button ? button->g_ButtonSelect : engine::Ref<Object>();
}

void SpriteManager::HideRememberedMark(int category) {
    if (Object* mark = g_ItemEnableListButton[static_cast<size_t>(category)].Get()) mark->SetActive(false);
}

void SpriteManager::SetCharacterPartsReset(int _partsIndex) {
    if (e_GameScene == STUDIO_BASIC) {
        ResetStudioBasic(_partsIndex);
        return;
    }
    if (e_GameScene != NORMAL) return;

    bool all = _partsIndex == 100;
    if (all) {
        // A top left under the pants goes back over the skirt, as the depth
        // button does: depth 0, and what a save then stores, draw it over them.
        if (iClothTopDepthState != 0) {
            Picture* top = sprite_ClothTop.Get();
            Picture* skirt = sprite_ClothSkirt.Get();
            if (top && skirt && SpriteInfo::LayerIndex(top) < SpriteInfo::LayerIndex(skirt))
                SpriteInfo::MoveLayer(top, SpriteInfo::LayerIndex(skirt));
        }
        iClothTopDepthState = 0;
        m_iCurrentHairColor = 3;
        m_iCurrentLensColor = {2, 2};
    }
    for (int c = 0; c <= static_cast<int>(PartsType::ETC); ++c) {
        if (!all && _partsIndex != c) continue;
        if (c == 0) {
            m_iCurrentBasePartsIndex[0] = 0;
            HideRememberedMark(0);
            PaintBaseCategory(0, 0);
        } else if (c < kBasePartsCount) {
            if (m_iCurrentBasePartsIndex[static_cast<size_t>(c)] <= 0) continue;
            int value = 0;
            switch (static_cast<PartsType>(c)) {
                case PartsType::EYELINE:
                    value = all ? 1 : 0;
                    break;
                case PartsType::LENS:
                case PartsType::BROW:
                case PartsType::MOUTH:
                    value = 1;
                    break;
                case PartsType::MAKEUP:
                    value = 2;
                    break;
                default:
                    value = 0;
                    break;
            }
            m_iCurrentBasePartsIndex[static_cast<size_t>(c)] = value;
            HideRememberedMark(c);
            PaintBaseCategory(c, value);
        } else if (c == static_cast<int>(PartsType::ACC)) {
            lst_iCurrentAccPartsIndex.clear();
            SetCharacter_AccAllReset();
        } else {
            lst_iCurrentEtcPartsIndex.clear();
            SetCharacter_EtcAllReset();
        }
    }
}

SpriteInfo* SpriteManager::Painter() const {
    return _spriteInfo.Get();
}
