#include "app/Sound_EffectManager.h"

void Sound_EffectManager::OnCreated() {
    _effectSoundManager = this;
}

void Sound_EffectManager::OnDestroyed() {
    if (_effectSoundManager == this) _effectSoundManager = nullptr;
}

void Sound_EffectManager::_ButtonBase01() {
    ++iButtonBase01Plays;
}

void Sound_EffectManager::_ButtonBase02() {
    ++iButtonBase02Plays;
}
