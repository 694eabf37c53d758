#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The phone's game service: the local player's sign-in, achievements and
// leaderboards. Answers arrive through the callbacks.
class GameService {
public:
    virtual ~GameService() = default;

    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void ShowAchievementsUI() = 0;
    // progress from 0 to 100.
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                std::function<void(bool success)> done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             std::function<void(bool success)> done) = 0;
    virtual void ShowLeaderboardUI() = 0;

    // The service the game uses: the desktop one unless one was set.
    static GameService& Current();
    static void SetCurrent(std::unique_ptr<GameService> service);
};

// For tests: writes down every call and answers at once with `answer`.
class FakeGameService : public GameService {
public:
    struct Report {
        std::string id;
        double progress = 0;  // achievements
        int64_t score = 0;    // leaderboards
    };

    void Authenticate(std::function<void(bool)> done) override {
        signedIn = answer;
        if (done) done(answer);
    }
    bool IsAuthenticated() const override { return signedIn; }
    void ShowAchievementsUI() override { ++achievementScreens; }
    void ReportProgress(const std::string& id, double progress, std::function<void(bool)> done) override {
        achievements.push_back({id, progress, 0});
        if (done) done(answer);
    }
    void ReportScore(int64_t score, const std::string& id, std::function<void(bool)> done) override {
        scores.push_back({id, 0, score});
        if (done) done(answer);
    }
    void ShowLeaderboardUI() override { ++leaderboardScreens; }

    bool answer = true;
    bool signedIn = false;
    int achievementScreens = 0;
    int leaderboardScreens = 0;
    std::vector<Report> achievements;
    std::vector<Report> scores;
};

}  // namespace platform
