/*
 * Answers a sign-in through a job posted to the world or, while holdSignIn is set, from a queue
 * that FinishSignIn works off oldest first. Both ways end in Finish, which reads the scripted
 * outcome only then, so a test may change it after SignIn. Progress and score reports are recorded
 * and answered inside the call.
 */
#include "platform/FakeGameService.h"

#include "engine/World.h"

void FakeGameService::SignIn(SignInDone done) {
    ++signInCalls;
    if (holdSignIn) {
        pending_.push_back(std::move(done));
        return;
    }
    // Never inside the call: the game must cope with the answer coming later.
    engine::World::Current().Post(
        [this, alive = std::weak_ptr<bool>(alive_), done = std::move(done)]() mutable {
            // The weak pointer expires with the service, so a job that outlives it does not touch
            // freed members.
            if (alive.lock()) Finish(std::move(done));
        });
}

bool FakeGameService::FinishSignIn() {
    if (pending_.empty()) return false;
    SignInDone done = std::move(pending_.front());
    pending_.erase(pending_.begin());
    Finish(std::move(done));
    return true;
}

void FakeGameService::Finish(SignInDone done) {
    signedIn = signInSucceeds;
    // signedIn is set before this, so the callback already sees the new state through IsSignedIn.
    if (done) done(signInSucceeds, signInSucceeds ? userName : failureReason);
}

void FakeGameService::ReportProgress(const std::string& achievementId, double value, ReportDone done) {
    progress.push_back({achievementId, value});
    if (done) done(true);
}

void FakeGameService::ReportScore(const std::string& leaderboardId, int64_t score, ReportDone done) {
    scores.push_back({leaderboardId, static_cast<double>(score)});
    if (done) done(true);
}
