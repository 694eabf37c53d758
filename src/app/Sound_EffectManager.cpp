#include "app/Sound_EffectManager.h"

void Sound_EffectManager::OnEnabled() {
    _effectSoundManager = this;
}

void Sound_EffectManager::OnDestroyed() {
    if (_effectSoundManager == this) _effectSoundManager = nullptr;
}

void Sound_EffectManager::_ButtonBase01() {
    ++iButtonBase01Plays;
    PlaySound(clip_ButtonBase01);
}

void Sound_EffectManager::_ButtonBase02() {
    ++iButtonBase02Plays;
    PlaySound(clip_ButtonBase02);
}

void Sound_EffectManager::_CameraShutter() {
    PlaySound(clip_CameraShutter);
}

void Sound_EffectManager::PlaySound(const std::shared_ptr<engine::AudioClip>& _clip) {
    if (!_clip) return;
    for (auto& player : _soundEffect) {
        engine::AudioSource* source = player.Get();
        if (!source || source->IsPlaying()) continue;
        source->clip = _clip;
        source->loop = false;
        source->Play();
        return;
    }
}
