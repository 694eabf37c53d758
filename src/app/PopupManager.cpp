#include "app/PopupManager.h"

#include "app/UIManager.h"
#include "engine/Device.h"
#include "engine/World.h"

void PopupManager::ShowPopup(int _index) {
    if (engine::Object* popup = g_UiPopup.Get()) popup->SetActive(true);
    m_iMessageIndex = _index;
}

void PopupManager::OnUpdate() {
    if (!engine::Input::BackHeld()) return;
    // The game scene's screen manager closes its popups with the back key and
    // asks the quit question itself; a second quit question over it would
    // stay open, reopened every frame the key is down.
    if (UIManager* screens = UIManager::_uiManager; screens && screens->IsActiveAndEnabled()) return;
    ShowPopup(1);
}

void Popup_OK::Press() {
    if (PopupManager::m_iMessageIndex != 1) return;
    if (engine::Object* window = g_Window.Get()) window->SetActive(false);
    engine::Device::Quit();
}

void ShopPopup::ShowWindow() {
    if (engine::Object* popup = g_Popup.Get()) popup->SetActive(true);
    if (engine::Object* window = g_Window.Get()) window->SetActive(false);
}
