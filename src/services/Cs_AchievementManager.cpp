/*
 * Turns one-based achievement and leaderboard numbers into the game service's identifiers and
 * reports progress or scores under them. One process-wide set of codes supplies the identifiers. A
 * manager copies that set in its constructor, so SetCurrent has to run before the manager is
 * created to have an effect on it.
 */
#include "services/Cs_AchievementManager.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "engine/World.h"
#include "platform/GameService.h"

namespace {
// A function-local static is built on first use, so the codes are ready even when another static's
// initializer asks for them.
AchievementCodes& Codes() {
    static AchievementCodes codes = AchievementCodes::Default();
    return codes;
}
}  // namespace

AchievementCodes AchievementCodes::Default() {
    return {{"velumi_achievement_01", "velumi_achievement_02", "velumi_achievement_03",
             "velumi_achievement_04", "velumi_achievement_05"},
            {"velumi_leaderboard_01"}};
}

const AchievementCodes& AchievementCodes::Current() {
    return Codes();
}
void AchievementCodes::SetCurrent(AchievementCodes codes) {
    Codes() = std::move(codes);
}

Cs_AchievementManager::Cs_AchievementManager()
    : m_szAchievementCode(AchievementCodes::Current().achievements),
      m_szLeaderBoardCode(AchievementCodes::Current().leaderBoards) {}

// Neither a found nor a newly made manager is stored here; filling _instance is left to OnCreated.
Cs_AchievementManager* Cs_AchievementManager::Instance() {
    if (_instance) return _instance;
    if (auto* found = engine::World::Current().FindObjectOfType<Cs_AchievementManager>(true)) return found;
    engine::Log::Info("AchievementManager Instance Create");
    return engine::Object::Create("AchievementManager")->AddComponent<Cs_AchievementManager>();
}

void Cs_AchievementManager::OnCreated() {
    engine::ClaimSingleton<Cs_AchievementManager>(_instance, this);
}

void Cs_AchievementManager::OnDestroyed() {
    engine::ReleaseSingleton<Cs_AchievementManager>(_instance, this);
}

// An index past the list reports nothing rather than some other achievement.
void Cs_AchievementManager::AchievementComplete(int _index) {
    if (_index < 1 || _index > static_cast<int>(m_szAchievementCode.size())) {
        engine::Log::Warning(fmt::format("AchievementComplete: no achievement {} (1 to {}); nothing reported",
                                         _index, m_szAchievementCode.size()));
        return;
    }
    // The caller counts from 1 and the array from 0: achievement 5 reads entry 4, the last one.
    GameService::Current().ReportProgress(m_szAchievementCode[_index - 1], 100.0);
}

void Cs_AchievementManager::SaveLeaderBoard(int _index, int64_t saveScore) {
    // The array holds one leaderboard, so only _index 1 passes; 0 or 2 logs the warning and sends
    // no score.
    if (_index < 1 || _index > static_cast<int>(m_szLeaderBoardCode.size())) {
        engine::Log::Warning(fmt::format("SaveLeaderBoard: no leaderboard {} (1 to {}); nothing reported",
                                         _index, m_szLeaderBoardCode.size()));
        return;
    }
    GameService::Current().ReportScore(m_szLeaderBoardCode[_index - 1], saveScore);
}

void Cs_AchievementManager::ShowLeaderBoard() {
    GameService::Current().ShowLeaderboard(m_szLeaderBoardCode[0]);
}
