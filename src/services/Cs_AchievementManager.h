#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"

// The game service's identifiers of our achievements and leaderboard. They
// are the project's own on the game service's console; a build for another
// project replaces them before the game scene loads.
struct AchievementCodes {
    std::array<std::string, 5> achievements;
    std::array<std::string, 1> leaderBoards;

    static AchievementCodes Default();
    static const AchievementCodes& Current();
    static void SetCurrent(AchievementCodes codes);
};

// Reports achievements and scores to the game service; one for the whole run.
class Cs_AchievementManager : public engine::Component {
public:
    static inline Cs_AchievementManager* _instance = nullptr;
    static Cs_AchievementManager* Instance();

    Cs_AchievementManager();
    void OnCreated() override;
    void OnDestroyed() override;

    // _index counts from 1.
    void AchievementComplete(int _index);
    void SaveLeaderBoard(int _index, int64_t saveScore);
    void ShowLeaderBoard();

    std::array<std::string, 5> m_szAchievementCode;
    std::array<std::string, 1> m_szLeaderBoardCode;
};
