#include "app/IntroManager.h"

#include "app/BGM_Sound.h"
#include "app/Global.h"
#include "app/Sound_EffectManager.h"
#include "engine/World.h"
#include "persistence/GuardedStore.h"
#include "platform/GameService.h"

namespace {

void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* p = o.Get()) p->SetActive(shown);
}

}  // namespace

void IntroManager::OnStart() {
    engine::Object* kept[] = {g_Global.Get(), g_BGNSOUND.Get(), g_EFFECTSOUND.Get()};
    if (m_bStartFlag) {
        // The first intro's objects live on; this scene's copies go.
        for (engine::Object* o : kept)
            if (o) engine::Destroy(o);
        // This scene's effect manager registered itself when it came on; the
        // kept one takes the clicks again.
        for (Sound_EffectManager* m : engine::World::Current().FindObjectsOfType<Sound_EffectManager>(true))
            if (!m->GetObject()->IsChildOf(g_EFFECTSOUND.Get()) && m->GetObject() != g_EFFECTSOUND.Get())
                Sound_EffectManager::_effectSoundManager = m;
    } else {
        m_bStartFlag = true;
        for (engine::Object* o : kept)
            if (o && !o->IsDestroying()) engine::KeepAcrossScenes(o);
    }

    for (auto& image : g_IntroImage) Show(image, false);
    if (!g_IntroImage.empty()) {
        int r = engine::Random::Range(0, static_cast<int>(g_IntroImage.size()));
        Show(g_IntroImage[static_cast<size_t>(r)], true);
    }

    // Music that is off still plays, silently, so switching it on later
    // picks it up where it is.
    if (BGM_Sound* music = BGM_Sound::_instance) {
        if (Global::BGM_CHK() != 0)
            music->SOUNDBGM_OFF();
        else
            music->SOUNDBGM_ON();
    }
    if (Sound_EffectManager* effects = Sound_EffectManager::_effectSoundManager)
        effects->SetEffectsOn(Global::SFX_CHK() == 0);
}

void IntroManager::EnableStartButton() {
    Invoke([this] { _enableStartButton(); }, kStartButtonDelay);
}

void IntroManager::_enableStartButton() {
    for (size_t i = 0; i < 2 && i < g_GameStart.size(); ++i)
        if (engine::Object* shown = g_GameStart[i].Get()) shown->SetActive(true);
}

void IntroManager::StartGame() {
    if (bGameStartFlag) return;
    bGameStartFlag = true;
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
    engine::World::Current().LoadSceneAsync(kGameScene);
}

void IntroManager::SetLogin() {
    GameService::Current().SignIn([](bool, const std::string&) {});
}

VELUMI_DEFINE_KEYS(VELUMI_INTRO_KEYS, IntroManager, GuardedStore)
