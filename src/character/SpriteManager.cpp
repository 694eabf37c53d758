/*
 * Keeps the editor character's chosen items and colours and turns each change into work on its
 * picture layers. SetClickItem is the main way in: a base category goes through its BaseCategories
 * row, while accessories and extra items are toggled on the button that holds their image.
 * SetBaseItem stores the item first and then lets the row paint with the SpriteInfo painter. The
 * choices are class-wide, so OnCreated puts them back to their start values for a new model.
 * SetEditorCharacter has to supply the layers before painting can reach them.
 */
#include "character/SpriteManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/UIManager.h"
#include "app/UndoManager.h"
#include "character/BeautyButtonManager.h"
#include "character/CharacterImage.h"
#include "character/ColorTables.h"
#include "character/SpriteInfo.h"
#include "character/UIPartsList.h"
#include "character/eyeLineAnimation.h"
#include "engine/Log.h"
#include "rewards/UIShopManager.h"

using engine::Object;
using engine::Picture;

namespace {

// Builds a table by asking pick for entries 0 to N-1, so the source table needs at least N rows.
// Each channel is divided by 255: 255 becomes 1.0 and 51 becomes 0.2.
template <size_t N, class Pick>
std::array<engine::Color, N> Colors(Pick pick) {
    std::array<engine::Color, N> out{};
    for (size_t i = 0; i < N; ++i) {
        ColorTables::Rgb c = pick(i);
        out[i] = SpriteManager::SetColor(c.r, c.g, c.b);
    }
    return out;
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

// The static members outlive a model object, so they are set again here instead of relying on
// their initialisers, which run once per program.
void SpriteManager::OnCreated() {
    _incetance = this;
    e_GameScene = NORMAL;
    iClothTopDepthState = CharacterTables::kStartTopDepth;
    lst_iCurrentAccPartsIndex.clear();
    lst_iCurrentEtcPartsIndex.clear();
    m_iCurrentBgItemReversal = 0;
    m_iCurrentTextColor = CharacterTables::kStartTextColor;
    // Must follow the assignment above, because the previews are coloured from
    // m_iCurrentTextColor.
    SetTextColor();
    m_iCurrentHairColor = CharacterTables::kStartHairColor;
    m_iCurrentLensColor = CharacterTables::kStartLensColor;
    m_iCurrentBasePartsIndex = CharacterTables::kStartBaseParts;
    lst_CurrentCharacter_StudioBasic.clear();
    lst_CurrentBackDeco_StudioBasic.clear();
    lst_CurrentTextImage_StudioBasic.clear();
}

// Every list exists by now: the special items already won are offered in them.
void SpriteManager::OnStart() {
    UIShopManager::OpenOwnedItemsInLists();
}

// The pointer is cleared only while it still names this object. If another model has already
// registered itself, destroying the old one leaves the new one in place.
void SpriteManager::OnDestroyed() {
    if (_incetance == this) _incetance = nullptr;
}

// Copies references, not pictures: the editor fields and the character's own fields then name the
// same layers, so painting through one shows in the other. A null character changes only
// _mainCharacterImage and leaves the remaining fields as they were.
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

// The class-wide fallback can be null as well, so SetClickItem tests the result before using it.
UIManager* SpriteManager::ScreenManager() const {
    UIManager* m = _uiManager.Get();
    return m ? m : UIManager::_uiManager;
}

void SpriteManager::SetTextColor() {
    // Colour numbers start at 1. A number outside 1 to 8 leaves the previews as they are and keeps
    // the table index below in range.
    if (m_iCurrentTextColor < 1 || m_iCurrentTextColor > 8) return;
    // Colour 1 has a preview colour of its own; the others use their table entry, so colour 3
    // reads kText[2].
    const ColorTables::Rgb preview = m_iCurrentTextColor == 1
                                         ? ColorTables::kTextPreviewForColor1
                                         : ColorTables::kText[static_cast<size_t>(m_iCurrentTextColor - 1)];
    for (auto& picture : _TextUIColor)
        if (Picture* p = picture.Get()) p->color = SetColor(preview.r, preview.g, preview.b);
}

// ---- editor setters ----

void SpriteManager::PaintBaseCategory(PartsType category, int item) {
    // Paints without storing anything: callers pass an item that m_iCurrentBasePartsIndex already
    // holds. The whole index array goes along, so a row can take the other chosen items into
    // account. A category without a row, or a missing painter, makes this a no-op.
    const BaseCategories::Row* row = BaseCategories::Find(category);
    SpriteInfo* info = Painter();
    if (row && info)
        row->paint(*info, BaseCategories::Layers::Of(*this), item,
                   {m_iCurrentHairColor, m_iCurrentLensColor, m_iCurrentBasePartsIndex});
}

void SpriteManager::RepaintBaseCategory(PartsType _partsType) {
    // The row test comes before the array read because accessories and extra items have no slot in
    // m_iCurrentBasePartsIndex.
    if (BaseCategories::Find(_partsType))
        PaintBaseCategory(_partsType, m_iCurrentBasePartsIndex[PartsIndex(_partsType)]);
}

// The colours are only handed to the painter; m_iCurrentHairColor and m_iCurrentLensColor are not
// updated here, so a caller that wants a colour remembered has to store it itself.
void SpriteManager::SetBaseItem(PartsType category, int item, int hairColour, std::array<int, 2> lensColour) {
    const BaseCategories::Row* row = BaseCategories::Find(category);
    if (!row) return;
    // Stored before painting, because the row receives this array and must find the new item in
    // it. It is stored even when there is no painter.
    m_iCurrentBasePartsIndex[PartsIndex(category)] = item;
    const BaseCategories::Layers layers = BaseCategories::Layers::Of(*this);
    // Item 0 takes the hiding path only if the row has noneHides set. For other rows the painter
    // also runs for 0 and decides what to show.
    if (item > 0 || !row->noneHides) {
        if (SpriteInfo* info = Painter())
            row->paint(*info, layers, item, {hairColour, lensColour, m_iCurrentBasePartsIndex});
        return;
    }
    // The row lists its layers as pointers to members of Layers. A null entry names no layer and
    // is skipped, as is a layer that the character lacks.
    for (Picture* BaseCategories::Layers::*layer : row->layers)
        if (layer && layers.*layer) (layers.*layer)->GetObject()->SetActive(false);
}

void SpriteManager::SetCharacter_BodySkin(int i) {
    SetBaseItem(PartsType::BODY_SKIN, i, m_iCurrentHairColor, m_iCurrentLensColor);
}
void SpriteManager::SetCharacter_EyeLine(int i) {
    SetBaseItem(PartsType::EYELINE, i, m_iCurrentHairColor, m_iCurrentLensColor);
}
// The given colour pair is used for this painting in place of the current lens colours.
void SpriteManager::SetCharacter_Lens(int i, std::array<int, 2> _colorIndex) {
    SetBaseItem(PartsType::LENS, i, m_iCurrentHairColor, _colorIndex);
}
void SpriteManager::SetCharacter_Brow(int i) {
    SetBaseItem(PartsType::BROW, i, m_iCurrentHairColor, m_iCurrentLensColor);
}
void SpriteManager::SetCharacter_Mouth(int i) {
    SetBaseItem(PartsType::MOUTH, i, m_iCurrentHairColor, m_iCurrentLensColor);
}
void SpriteManager::SetCharacter_MakeUp(int i) {
    SetBaseItem(PartsType::MAKEUP, i, m_iCurrentHairColor, m_iCurrentLensColor);
}
// Like the lens setter, this paints in the colour given, not in the current hair colour.
void SpriteManager::SetCharacter_FrontHair(int i, int _colorIndex) {
    SetBaseItem(PartsType::FRONT_HAIR, i, _colorIndex, m_iCurrentLensColor);
}
void SpriteManager::SetCharacter_BackHair(int i, int _colorIndex) {
    SetBaseItem(PartsType::BACK_HAIR, i, _colorIndex, m_iCurrentLensColor);
}
void SpriteManager::SetCharacter_ClothTop(int i) {
    SetBaseItem(PartsType::CLOTH_TOP, i, m_iCurrentHairColor, m_iCurrentLensColor);
}
void SpriteManager::SetCharacter_ClothPants(int i) {
    SetBaseItem(PartsType::CLOTH_PANTS, i, m_iCurrentHairColor, m_iCurrentLensColor);
}
void SpriteManager::SetCharacter_ClothSkirt(int i) {
    SetBaseItem(PartsType::CLOTH_SKIRT, i, m_iCurrentHairColor, m_iCurrentLensColor);
}
void SpriteManager::SetCharacter_ClothOnepiece(int i) {
    SetBaseItem(PartsType::CLOTH_ONEPIECE, i, m_iCurrentHairColor, m_iCurrentLensColor);
}
void SpriteManager::SetCharacter_ClothVest(int i) {
    SetBaseItem(PartsType::CLOTH_VEST, i, m_iCurrentHairColor, m_iCurrentLensColor);
}
void SpriteManager::SetCharacter_ClothOuter(int i) {
    SetBaseItem(PartsType::CLOTH_OUTER, i, m_iCurrentHairColor, m_iCurrentLensColor);
}
void SpriteManager::SetCharacter_ClothSocks(int i) {
    SetBaseItem(PartsType::CLOTH_SOCKS, i, m_iCurrentHairColor, m_iCurrentLensColor);
}
void SpriteManager::SetCharacter_ClothShoes(int i) {
    SetBaseItem(PartsType::CLOTH_SHOES, i, m_iCurrentHairColor, m_iCurrentLensColor);
}

// ---- accessories and extra items ----

namespace {

// Falls back to a bare object with a Picture when the template is empty or yields nothing, so the
// caller gets an image to work with either way.
Object* MakeItemImage(const engine::Template& prefab, Object* container, const char* name) {
    Object* image = prefab ? prefab.Instantiate(container) : nullptr;
    if (!image) {
        image = Object::Create(name, container);
        image->AddComponent<Picture>();
    }
    // Last among its siblings means drawn over the other layers. AddItemImage relies on this
    // starting place when it moves an image down.
    image->SetAsLastSibling();
    image->localScale = {4, 4, 4};
    return image;
}

// Looks on the object itself first and then among its children, so a template may carry its
// picture on a child.
Picture* PictureOf(Object* image) {
    Picture* p = image->GetComponent<Picture>();
    return p ? p : image->GetComponentInChildren<Picture>(true);
}

// Takes the reference itself because it must end up empty: the setters and resets read an empty
// reference as "not worn". It is reset even if the object has already gone.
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

// Removes one occurrence only: taking 5 from 5, 7, 5 leaves 7, 5. An item that is not in the list
// is ignored, which the full resets need because their list may have been cleared beforehand.
void RemoveFirst(std::vector<int>& list, int item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// Shared by accessories (acc true) and extra items (acc false), for the editor character and for
// copies. Without a container nothing is made or recorded.
void SpriteManager::AddItemImage(bool acc, int item, Object* container, CharacterImage* character,
                                 BeautyButtonManager* button) {
    SpriteInfo* info = Painter();
    if (!container) return;
    Object* image = MakeItemImage(acc ? sprite_AccPrefeb : sprite_EtcPrefeb, container, acc ? "Acc" : "Etc");
    // With a button this is the editor character: the button keeps the image so that a second tap
    // can remove it, and the item number joins the current list. Without one, the image is
    // recorded in the character's own list and the editor's lists stay untouched.
    if (button) {
        (acc ? button->g_AccMakeObject : button->g_EtcMakeObject) = image;
        (acc ? lst_iCurrentAccPartsIndex : lst_iCurrentEtcPartsIndex).push_back(item);
    } else if (character) {
        (acc ? character->lst_CharImage_Acc : character->lst_CharImage_Etc).push_back(image);
    }
    // Some accessories sit under the vest, some extra items behind the body.
    if (character) {
        // Stays null for ordinary items, which therefore remain on top.
        Picture* under = nullptr;
        if (acc && SpriteInfo::IsIn(SpriteInfo::kAccUnderVest, item))
            under = character->sprite_ClothVest.Get();
        if (!acc && SpriteInfo::IsIn(SpriteInfo::kEtcUnderBody, item))
            under = character->sprite_BodySkin.Get();
        // The image takes the layer's index and pushes that layer up by one: with the vest at 12,
        // the accessory lands at 12 and the vest moves to 13. The image was last, so lifting it
        // out does not shift the vest first.
        if (under) image->SetSiblingIndex(SpriteInfo::LayerIndex(under));
    }
    if (info) {
        if (acc)
            info->GetSprite_Acc(item, PictureOf(image));
        else
            info->GetSprite_Etc(item, PictureOf(image));
    }
}

// The button's image reference is the on/off state. Tapping item 5 once adds its image and puts 5
// in the list; tapping again removes both.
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

// Passes no button, so this only adds and never toggles: two calls with the same item give two
// images. The owning CharacterImage is looked up from the container, as its layers decide where
// the image sits.
void SpriteManager::SetCharacter_Acc(int _itemIndex, Object* _character) {
    if (!_character) return;
    AddItemImage(true, _itemIndex, _character, _character->GetComponentInParent<CharacterImage>(), nullptr);
}

void SpriteManager::SetCharacter_Etc(int _itemIndex, Object* _character) {
    if (!_character) return;
    AddItemImage(false, _itemIndex, _character, _character->GetComponentInParent<CharacterImage>(), nullptr);
}

// Works from the buttons, not from the list of worn items, because the buttons hold the images to
// be removed.
void SpriteManager::SetCharacter_AccAllReset() {
    UIPartsList* list = _uiPartsList_ACC.Get();
    if (!list) return;
    for (size_t i = 0; i < list->_beautyButtonManager.size(); ++i) {
        BeautyButtonManager* button = list->_beautyButtonManager[i].Get();
        if (!button || !button->g_AccMakeObject) continue;
        // The button's place in the list serves as its item number, so the button order must match
        // the item numbering.
        RemoveFirst(lst_iCurrentAccPartsIndex, static_cast<int>(i));
        SetMark(button->g_ButtonEquipCheck, false);
        TakeOff(button->g_AccMakeObject);
    }
}

// Same walk as for accessories, over the extra items' buttons, images and list.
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
    // Checked first because the number is used below as an index into _uiPartList.
    if (category < 0 || category > static_cast<int>(PartsType::ETC)) return;
    // Lives until the function returns, so it spans the changes below on each return path. A
    // rejected category never creates one.
    EditorStep step;
    UIManager* screens = ScreenManager();
    UIPartsList* list = screens ? screens->_uiPartList[static_cast<size_t>(category)].Get() : nullptr;
    if (list) list->InitList(_itemIndex);

    // A base item is set even when its list is missing; only remembering the button's mark needs
    // the list. Accessories and extra items cannot go on without a button, since it holds their
    // image.
    if (const BaseCategories::Row* row = BaseCategories::Find(_partsType)) {
        row->set(*this, _itemIndex);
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
    // An item without a button stores an empty reference, so the mark of an earlier choice is
    // forgotten and HideRememberedMark then does nothing.
    g_ItemEnableListButton[static_cast<size_t>(category)] =
        button ? button->g_ButtonSelect : engine::Ref<Object>();
}

void SpriteManager::HideRememberedMark(PartsType category) {
    if (Object* mark = g_ItemEnableListButton[PartsIndex(category)].Get()) mark->SetActive(false);
}

// In the basic studio the number selects a kind of board object instead of a category. In the
// special studio the call does nothing.
void SpriteManager::SetCharacterPartsReset(int _partsIndex) {
    if (e_GameScene == STUDIO_BASIC) {
        ResetStudioBasic(_partsIndex);
        return;
    }
    if (e_GameScene != NORMAL) return;
    EditorStep step;

    bool all = _partsIndex == 100;
    if (all) {
        // A top left under the pants goes back over the skirt, as the depth
        // button does: depth 0, and what a save then stores, draw it over them.
        if (iClothTopDepthState != 0) {
            // Moving to the skirt's index puts the top just over it: with the top at 5 and the
            // skirt at 7, the top ends at 7 and the skirt drops to 6.
            Picture* top = sprite_ClothTop.Get();
            Picture* skirt = sprite_ClothSkirt.Get();
            if (top && skirt && SpriteInfo::LayerIndex(top) < SpriteInfo::LayerIndex(skirt))
                SpriteInfo::MoveLayer(top, SpriteInfo::LayerIndex(skirt));
        }
        // Depth and colours are reset only for 100, and before the loop, because PaintBaseCategory
        // paints in the current colours. Resetting a single category keeps the colours in use.
        iClothTopDepthState = CharacterTables::kStartTopDepth;
        m_iCurrentHairColor = CharacterTables::kStartHairColor;
        m_iCurrentLensColor = CharacterTables::kStartLensColor;
    }
    for (int c = 0; c <= static_cast<int>(PartsType::ETC); ++c) {
        if (!all && _partsIndex != c) continue;
        const auto category = static_cast<PartsType>(c);
        // The body skin has no "nothing worn" test: it is set to its start item and repainted
        // whatever the current value.
        if (category == PartsType::BODY_SKIN) {
            m_iCurrentBasePartsIndex[PartsIndex(category)] =
                CharacterTables::kStartBaseParts[PartsIndex(category)];
            HideRememberedMark(category);
            PaintBaseCategory(category, m_iCurrentBasePartsIndex[PartsIndex(category)]);
        } else if (c < kBasePartsCount) {
            // A category with nothing on is skipped, even when resetting all, so it stays at none
            // and does not receive its start item.
            if (m_iCurrentBasePartsIndex[PartsIndex(category)] <= 0) continue;
            // Back to the start item; the eye line alone goes back to none.
            int value = CharacterTables::kStartBaseParts[PartsIndex(category)];
            // This applies only when the eye line is the one category being reset; with 100 it
            // takes its start item like the others.
            if (category == PartsType::EYELINE && !all) value = 0;
            m_iCurrentBasePartsIndex[PartsIndex(category)] = value;
            HideRememberedMark(category);
            // The painter is called for value 0 too; the hiding branch of SetBaseItem is not used
            // on this path.
            PaintBaseCategory(category, value);
        } else if (category == PartsType::ACC) {
            // Emptying the list first also drops entries that no button is wearing; the call after
            // it then removes the images and marks.
            lst_iCurrentAccPartsIndex.clear();
            SetCharacter_AccAllReset();
        } else {
            lst_iCurrentEtcPartsIndex.clear();
            SetCharacter_EtcAllReset();
        }
    }
}

// Can be null when no painter is wired, so callers test it before painting.
SpriteInfo* SpriteManager::Painter() const {
    return _spriteInfo.Get();
}
