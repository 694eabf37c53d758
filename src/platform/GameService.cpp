#include "platform/GameService.h"

#include <cstdlib>
#include <map>


#include "engine/Log.h"

namespace platform {

namespace {

// The desktop stands in for the game service with the desktop user as the
// player; what was reported is kept for the run.
class DesktopGameService : public GameService {
public:
    void Authenticate(std::function<void(bool)> done) override {
        const char* user = std::getenv("USER");
        player_ = user && *user ? user : "player";
        signedIn_ = true;
        if (done) done(true);
    }
    bool IsAuthenticated() const override { return signedIn_; }
    void ShowAchievementsUI() override { engine::Log::Info("Game service: achievements screen"); }
    void ReportProgress(const std::string& id, double progress, std::function<void(bool)> done) override {
        double& kept = progress_[id];
        if (progress > kept) kept = progress;
        if (done) done(signedIn_);
    }
    void ReportScore(int64_t score, const std::string& id, std::function<void(bool)> done) override {
        auto [it, added] = best_.emplace(id, score);
        if (!added && score > it->second) it->second = score;
        if (done) done(signedIn_);
    }
    void ShowLeaderboardUI() override { engine::Log::Info("Game service: leaderboard screen"); }

private:
    bool signedIn_ = false;
    std::string player_;
    std::map<std::string, double> progress_;
    std::map<std::string, int64_t> best_;
};

std::unique_ptr<GameService>& Slot() {
    static std::unique_ptr<GameService> service;
    return service;
}

}  // namespace

GameService& GameService::Current() {
    auto& service = Slot();
    if (!service) service = std::make_unique<DesktopGameService>();
    return *service;
}

void GameService::SetCurrent(std::unique_ptr<GameService> service) { Slot() = std::move(service); }

}  // namespace platform
