/*
 * Spreads effects over a list of players: a clip object called like a function passes its clip to
 * the manager, which walks the list and starts the first idle player. The static pointer is set on
 * enabling and cleared on destruction.
 */
#include "app/Sound_EffectManager.h"

#include "app/Sound_Effect.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"

void EffectClip::operator()() const {
    if (owner_) owner_->PlaySound(clip_);
}

void Sound_EffectManager::OnEnabled() {
    _effectSoundManager = this;
}

void Sound_EffectManager::OnDestroyed() {
    // Another manager may have taken the pointer since; that one must stay registered.
    if (_effectSoundManager == this) _effectSoundManager = nullptr;
}

void Sound_EffectManager::PlaySound(const std::shared_ptr<engine::AudioClip>& _clip) {
    PlaySound(_clip, 0);
}

void Sound_EffectManager::PlaySound(const std::shared_ptr<engine::AudioClip>& _clip, float _delay) {
    if (!_clip) return;
    for (auto& ref : _soundEffect) {
        Sound_Effect* player = ref.Get();
        // A player without a source also reports that it is not playing, so it is ruled out first;
        // otherwise it would be picked and swallow the clip.
        if (!player || !player->_audioSource || player->IsPlaying()) continue;
        player->SOUNDPLAY_EFFECT(_clip, _delay);
        return;
    }
}

void Sound_EffectManager::SetEffectsOn(bool on) {
    for (auto& ref : _soundEffect) {
        if (Sound_Effect* player = ref.Get()) on ? player->SOUNDEFFECT_ON() : player->SOUNDEFFECT_OFF();
    }
}

Sound_Effect* Sound_EffectManager::AddPlayer(const std::string& name) {
    engine::Object* o = engine::Object::Create(name, GetObject());
    auto* player = o->AddComponent<Sound_Effect>();
    player->_audioSource = o->AddComponent<engine::AudioSource>();
    _soundEffect.push_back(player);
    return player;
}
