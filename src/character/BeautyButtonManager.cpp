/*
 * Turns a tap on an item button into a change of the editor character, the board or a frame. The
 * tap opens the undo step that suits its category, then goes either through the category's row in
 * BaseCategories or, for the others, through a switch. Setters that receive the button itself can
 * link what they make to it.
 */
#include "character/BeautyButtonManager.h"

#include <optional>

#include "app/Sound_EffectManager.h"
#include "app/UndoManager.h"
#include "character/BaseCategories.h"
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
    // The whole tap, its marks included, is one undoable step of its screen.
    const int category = static_cast<int>(_type);
    // Declared out here because a step created inside the if would close at its brace, before
    // anything had changed. At most one is opened, and categories after TEXT open none.
    std::optional<EditorStep> editorStep;
    std::optional<BoardStep> boardStep;
    if (category <= static_cast<int>(PartsType::ETC))
        editorStep.emplace();
    else if (category <= static_cast<int>(PartsType::TEXT))
        boardStep.emplace();
    UIPartsList* list = _uiPartsList.Get();
    auto mark = [&] {
        if (list) list->InitList(_itemIndex);
    };
    if (const BaseCategories::Row* row = BaseCategories::Find(_type)) {
        mark();
        row->set(*model, _itemIndex);
        // Done after the setter, so this button's mark is the one left remembered for the
        // category.
        SetEnableButton(_type);
        return;
    }

    switch (_type) {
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
            // Item 0 is the text box; the items from 1 on are text pictures.
            if (_itemIndex == 0)
                model->SetCharacter_TextBox(this);
            else
                model->SetCharacter_TextImage(_itemIndex, this);
            return;
        case PartsType::FRAME_01:
        case PartsType::FRAME_02:
        case PartsType::FRAME_03:
            mark();
            // Frame numbers start at 1: FRAME_01 minus itself plus 1 gives 1.
            if (UIFrameManager* frames = model->_uiFrameManager.Get())
                frames->SetFrame(static_cast<int>(_type) - static_cast<int>(PartsType::FRAME_01) + 1,
                                 _itemIndex);
            return;
        default:
            return;
    }
}

void BeautyButtonManager::SetEnableButton(PartsType _type) {
    SpriteManager* model = Model();
    // A category beyond the model's list is ignored, which keeps the write below in range.
    if (!model || PartsIndex(_type) >= model->g_ItemEnableListButton.size()) return;
    model->g_ItemEnableListButton[PartsIndex(_type)] = g_ButtonSelect;
}

void BeautyButtonManager::ShowNewImage() {
    if (engine::Object* mark = g_NewImage.Get()) mark->SetActive(true);
}

void BeautyButtonManager::HideNewImage() {
    if (engine::Object* mark = g_NewImage.Get(); mark && mark->ActiveSelf()) mark->SetActive(false);
}
