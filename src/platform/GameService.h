#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The phone's game service: the local player's sign-in, achievements and
// leaderboards. Every answer arrives later, on the main thread.
class GameService {
public:
    // success, and the player's user name on success or the reason otherwise.
    using SignInDone = std::function<void(bool success, const std::string& userNameOrReason)>;
    using ReportDone = std::function<void(bool success)>;

    virtual ~GameService() = default;

    virtual bool IsSignedIn() const = 0;
    virtual std::string UserName() const = 0;
    virtual void SignIn(SignInDone done) = 0;
    virtual void ShowAchievements() = 0;
    // Progress in percent (100 unlocks the achievement).
    virtual void ReportProgress(const std::string& achievementId, double progress, ReportDone done = {}) = 0;
    virtual void ReportScore(const std::string& leaderboardId, int64_t score, ReportDone done = {}) = 0;
    // An empty id shows every leaderboard.
    virtual void ShowLeaderboard(const std::string& leaderboardId = {}) = 0;

    // The service the game talks to; the fake one until the start-up sets
    // the desktop one.
    static GameService& Current();
    static void SetCurrent(std::unique_ptr<GameService> service);
};
