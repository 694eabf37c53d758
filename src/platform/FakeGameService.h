#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/GameService.h"

// A game service played from a script, for tests: it notes every call, and
// the sign-in ends as the script says, at the start of the next frame or when
// FinishSignIn is called.
class FakeGameService : public GameService {
public:
    struct Report {
        std::string id;
        double value;
    };

    bool signInSucceeds = true;
    std::string userName = "Player";
    std::string failureReason = "Authentication failed.";
    bool signedIn = false;
    // Keeps the sign-in open until FinishSignIn.
    bool holdSignIn = false;

    int signInCalls = 0;
    int achievementScreens = 0;
    std::vector<std::string> leaderboardScreens;
    std::vector<Report> progress;
    std::vector<Report> scores;

    bool IsSignedIn() const override { return signedIn; }
    std::string UserName() const override { return signedIn ? userName : std::string(); }
    void SignIn(SignInDone done) override;
    void ShowAchievements() override { ++achievementScreens; }
    void ReportProgress(const std::string& achievementId, double value, ReportDone done = {}) override;
    void ReportScore(const std::string& leaderboardId, int64_t score, ReportDone done = {}) override;
    void ShowLeaderboard(const std::string& leaderboardId = {}) override {
        leaderboardScreens.push_back(leaderboardId);
    }

    // Ends a held sign-in now; false when none is open.
    bool FinishSignIn();

private:
    void Finish(SignInDone done);
    std::vector<SignInDone> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
