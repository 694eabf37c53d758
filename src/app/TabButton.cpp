/*
 * Turns a tab's number into a call on the screen manager, either its own or the single one, and
 * clicks. Two start-up hooks open a first tab without a click, each acting for one tab number.
 */
#include "app/TabButton.h"

#include <cstdlib>

#include "app/Sound_EffectManager.h"
#include "app/UIManager.h"

namespace {

void Click() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
}

}  // namespace

UIManager* TabButton::Screens() const {
    UIManager* m = _uiManager.Get();
    return m ? m : UIManager::_uiManager;
}

void TabButton::OnEnabled() {
    if (iTabNumber != 1) return;
    if (UIManager* screens = Screens()) screens->SetBeautyList(1);
}

void TabButton::OnStart() {
    // Of the tabs that start, just the one numbered -11 opens the list, as tab 11.
    if (iTabNumber != -11) return;
    if (UIManager* screens = Screens()) screens->SetBeautyList_SpecialStudio(11);
}

void TabButton::SetClick() {
    if (UIManager* screens = Screens()) screens->SetBeautyList(iTabNumber);
    Click();
}

void TabButton::SetClick_BasicStudio() {
    // The sign is dropped, so tabs 2 and -2 both open list 2.
    if (UIManager* screens = Screens()) screens->SetBeautyList_BacicStudio(std::abs(iTabNumber));
    Click();
}

void TabButton::SetClick_SpecialStudio() {
    if (UIManager* screens = Screens()) screens->SetBeautyList_SpecialStudio(std::abs(iTabNumber));
    Click();
}
