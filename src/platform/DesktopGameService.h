#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/GameService.h"

struct sqlite3;
namespace engine {
class Object;
}

// The game service of the desktop build: the player signs in as the desktop
// user; progress and scores are kept in two tables of their own in the game's
// SQLite file, and the game draws the achievements and leaderboard screens.
class DesktopGameService : public GameService {
public:
    struct Entry {
        std::string id;
        double value = 0;
    };

    // Opens (or creates) its tables in the SQLite file; with an empty path, or
    // when the file cannot be opened, they are kept in memory for this run.
    explicit DesktopGameService(std::string path);
    ~DesktopGameService() override;

    bool IsSignedIn() const override { return signedIn_; }
    std::string UserName() const override { return signedIn_ ? user_ : std::string(); }
    void SignIn(SignInDone done) override;
    void ShowAchievements() override;
    void ReportProgress(const std::string& achievementId, double progress, ReportDone done = {}) override;
    void ReportScore(const std::string& leaderboardId, int64_t score, ReportDone done = {}) override;
    void ShowLeaderboard(const std::string& leaderboardId = {}) override;

    // What the screens show: each achievement's best progress, by id; each
    // board's best scores, highest first.
    std::vector<Entry> Achievements() const;
    std::vector<Entry> BestScores(const std::string& leaderboardId, int count) const;
    std::vector<std::string> Leaderboards() const;

    // The desktop user's name: the account's full name, else its login name.
    static std::string DesktopUserName();
    // The screen now shown, if any ("GameServiceScreen").
    static engine::Object* OpenScreen();

private:
    void Open(const std::string& path);
    void Answer(ReportDone done, bool success);
    void ShowScreen(const std::string& title, const std::vector<std::string>& rows);

    sqlite3* db_ = nullptr;
    bool signedIn_ = false;
    bool signingIn_ = false;
    std::string user_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::jthread signInThread_;
};
