#include "app/UIManager.h"

#include <string>

#include "app/Sound_EffectManager.h"
#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "persistence/UICharacterList.h"
#include "persistence/UICharacterListInfo.h"
#include "studio/DropZone_Trash.h"

namespace {

void Click() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
}

}  // namespace

void UIManager::OnCreated() {
    _uiManager = this;
}

void UIManager::OnDestroyed() {
    if (_uiManager == this) _uiManager = nullptr;
}

void UIManager::Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* p = o.Get()) p->SetActive(shown);
}

bool UIManager::Shown(const engine::Ref<engine::Object>& o) {
    engine::Object* p = o.Get();
    return p && p->ActiveSelf();
}

void UIManager::OnUpdate() {
    if (!engine::Input::BackWentDown()) return;
    // The front-most open popup or window closes; with none open the quit
    // popup opens or closes.
    for (const auto& panel : SlotBackKeyPanels()) {
        if (Shown(panel)) {
            Show(panel, false);
            return;
        }
    }
    Show(g_GameExitPopup, !Shown(g_GameExitPopup));
}

void UIManager::SetBeautyList(int n) {
    if (n < 1 || n > kEditorTabCount) {
        engine::Log::Warning("There is no editor tab " + std::to_string(n));
        return;
    }
    if (DropZone_Trash* trash = _dropZone_Trash.Get()) trash->iTapIndex = n - 1;
    Show(g_HairColorChip, false);
    Show(g_LensColorChip, false);
    Show(g_ClothTopDepthBTN, false);
    Show(g_LensSelectBTN, false);
    if (n >= 9 && n <= 11) {
        Show(g_ClothTopDepthBTN, true);
    } else if (n == 7 || n == 8) {
        Show(g_HairColorChip, true);
    } else if (n == 3) {
        Show(g_LensColorChip, true);
        Show(g_LensSelectBTN, true);
    }
    for (size_t i = 0; i < g_uiBeautyTabList.size(); ++i) {
        Show(g_uiBeautyTabList[i], false);
        Show(g_uiBeautyTabSelectButton[i], false);
    }
    Show(g_uiBeautyTabList[static_cast<size_t>(n - 1)], true);
    Show(g_uiBeautyTabSelectButton[static_cast<size_t>(n - 1)], true);
}

void UIManager::SetHideBeautyList(int n) {
    if (n < 1 || n > kEditorTabCount) return;
    if (UIPartsList* list = _uiPartList[static_cast<size_t>(n - 1)].Get()) list->TapHide();
}

void UIManager::ShowGameExitPopup() {
    Click();
    Show(g_GameExitPopup, true);
}

void UIManager::SetGameExit() {
    engine::Device::Quit();
}

// ---- character slots ----

namespace {

// The slot an entry stands for, when it is a real one; otherwise a log line.
bool SlotOf(const UICharacterListInfo* row, const char* operation, int& slot) {
    if (!row) {
        engine::Log::Warning(std::string(operation) + ": no slot list entry, ignored");
        return false;
    }
    slot = row->iCharacterListIndex;
    if (SpriteData::IsSlotNumber(slot)) return true;
    engine::Log::Warning(std::string(operation) + ": no save slot " + std::to_string(slot) + ", ignored");
    return false;
}

}  // namespace

std::vector<engine::Ref<engine::Object>> UIManager::SlotBackKeyPanels() const {
    return {g_CharacterSavePopup,     g_CharacterSlotFullPopup,   g_CharacterListLoadPopup,
            g_CharacterListSavePopup, g_CharacterListDeletePopup, g_uiCharacterList};
}

void UIManager::ShowCharacterList() {
    Click();
    Show(g_uiCharacterList, true);
}

void UIManager::HideCharacterList() {
    Click();
    Show(g_uiCharacterList, false);
}

void UIManager::ShowCharSavePopup() {
    Click();
    Show(g_CharacterSavePopup, true);
}

void UIManager::HideCharSavePopup() {
    Click();
    Show(g_CharacterSavePopup, false);
}

void UIManager::HidePopup_CharSlotFull() {
    Click();
    Show(g_CharacterSlotFullPopup, false);
}

void UIManager::ShowCharacterList_LoadPopup(UICharacterListInfo* row) {
    Click();
    int slot = 0;
    if (!SlotOf(row, "ShowCharacterList_LoadPopup", slot)) return;
    if (SpriteData::GetCharacterSaveSlot(slot) != 1) return;
    _loadCharListInfo = row;
    Show(g_CharacterListLoadPopup, true);
}

void UIManager::ShowCharacterList_Load() {
    Click();
    Show(g_CharacterListLoadPopup, false);
    int slot = 0;
    if (!SlotOf(_loadCharListInfo.Get(), "ShowCharacterList_Load", slot)) return;
    Show(g_uiCharacterList, false);
    SpriteManager* model = _spriteManager.Get() ? _spriteManager.Get() : SpriteManager::_incetance;
    CharacterImage* editor = model ? model->_mainCharacterImage.Get() : nullptr;
    if (!editor) {
        engine::Log::Warning("ShowCharacterList_Load: there is no editor character to load into");
        return;
    }
    model->SetCharacter_AccAllReset();
    model->SetCharacter_EtcAllReset();
    editor->SetLoadCharacterImage(slot);
}

void UIManager::ShowCharacterList_SavePopup(UICharacterListInfo* row) {
    Click();
    int slot = 0;
    if (!SlotOf(row, "ShowCharacterList_SavePopup", slot)) return;
    const int32_t state = SpriteData::GetCharacterSaveSlot(slot);
    if (state == 1) {
        _saveCharListInfo = row;
        Show(g_CharacterListSavePopup, true);
    } else if (state == 0) {
        _saveCharListInfo = row;
        ShowCharacterList_Save(true);
    }
}

void UIManager::ShowCharacterList_Save(bool bOneSave) {
    if (!bOneSave) {
        Click();
        Show(g_CharacterListSavePopup, false);
    }
    int slot = 0;
    if (!SlotOf(_saveCharListInfo.Get(), "ShowCharacterList_Save", slot)) return;
    SpriteData::SetCharacterSave(slot);
    if (UICharacterList* list = _uiCharacterList.Get()) list->InitCharacterList();
}

void UIManager::ShowCharacterList_DeletePopup(UICharacterListInfo* row) {
    Click();
    int slot = 0;
    if (!SlotOf(row, "ShowCharacterList_DeletePopup", slot)) return;
    if (SpriteData::GetCharacterSaveSlot(slot) != 1) return;
    _deleteCharListInfo = row;
    Show(g_CharacterListDeletePopup, true);
}

void UIManager::ShowCharacterList_Delete() {
    Click();
    Show(g_CharacterListDeletePopup, false);
    UICharacterListInfo* row = _deleteCharListInfo.Get();
    int slot = 0;
    if (!SlotOf(row, "ShowCharacterList_Delete", slot)) return;
    SpriteData::SetCharacterDelete(slot);
    row->SetCharacter_Empty();
}

void UIManager::ShowStudioSelect_SAVE() {
    Click();
    Show(g_CharacterSavePopup, false);
    const int slot = SpriteData::SetCharacterSave();
    if (slot > 0)
        Show(g_uiStudioSelect, true);
    else if (slot == -1)
        Show(g_CharacterSlotFullPopup, true);
}

void UIManager::ShowStudioSelect_NOSAVE() {
    Click();
    Show(g_uiStudioSelect, true);
    Show(g_CharacterSavePopup, false);
}
