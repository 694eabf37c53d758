#include "app/UIManager.h"

#include <string>

#include "app/Sound_EffectManager.h"
#include "character/UIPartsList.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/World.h"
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
    // The popups and windows of the other screens are closed first, front
    // to back, once they are built; the editor alone has only the quit popup.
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
