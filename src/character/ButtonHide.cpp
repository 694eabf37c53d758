/*
 * Plays the button sound and deactivates the linked window, skipping whichever is absent.
 */
#include "character/ButtonHide.h"

#include "app/Sound_EffectManager.h"

void ButtonHide::HideWindow() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
    if (engine::Object* window = g_Window.Get()) window->SetActive(false);
}
