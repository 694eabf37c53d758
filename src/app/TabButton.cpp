#include "app/TabButton.h"

#include "app/Sound_EffectManager.h"
#include "app/UIManager.h"

UIManager* TabButton::Screens() const {
    UIManager* m = _uiManager.Get();
    return m ? m : UIManager::_uiManager;
}

void TabButton::OnEnabled() {
    if (iTabNumber != 1) return;
    if (UIManager* screens = Screens()) screens->SetBeautyList(1);
}

void TabButton::SetClick() {
    if (UIManager* screens = Screens()) screens->SetBeautyList(iTabNumber);
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
}
