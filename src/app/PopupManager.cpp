#include "app/PopupManager.h"

#include "app/Cs_Localization_UITEXT.h"
#include "app/OptionManager.h"
#include "app/UIManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "engine/Device.h"
#include "engine/World.h"

void PopupManager::ShowPopup(int _index) {
    if (engine::Object* popup = g_UiPopup.Get()) {
        // Shown in the intro too, before the game scene settles the language:
        // the popup speaks the language the player will see there.
        const std::string language = OptionManager::LanguageNow();
        const std::string font =
            OptionManager::FontFor(language, OptionManager::kKorFont, OptionManager::kDefaultFont);
        for (UI_Localization_UITEXT* localized :
             popup->GetComponentsInChildren<UI_Localization_UITEXT>(true)) {
            engine::TextLabel* label = localized->lbl_Text.Get();
            if (!label) continue;
            label->text = std::string(Cs_Localization_UITEXT::GetGameText(localized->index, language));
            OptionManager::StyleLabel(*label, language, font);
        }
        popup->SetActive(true);
    }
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
