#include "app/IntroManager.h"

#include "persistence/GuardedStore.h"

namespace {
constexpr double kStartButtonDelay = 1.5;
}

void IntroManager::EnableStartButton() {
    Invoke([this] { _enableStartButton(); }, kStartButtonDelay);
}

void IntroManager::_enableStartButton() {
    for (size_t i = 0; i < 2 && i < g_GameStart.size(); ++i)
        if (engine::Object* shown = g_GameStart[i].Get()) shown->SetActive(true);
}

VELUMI_DEFINE_KEYS(VELUMI_INTRO_KEYS, IntroManager, GuardedStore)
