/*
 * Collects load requests until a test answers or fails them in order, and hands out adverts whose
 * notifications the test raises itself. Show stores the reward callback, EarnReward runs it later,
 * and Destroy drops it together with the handlers. Two locks divide the work: the advert's own
 * guards its flags and show count, the base class's guards the callbacks.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/RewardedAds.h"

// An advert service played by a test: loads wait until the test answers them,
// and the test raises an advert's notifications, from any thread it likes.
class FakeRewardedAd : public RewardedAd {
public:
    explicit FakeRewardedAd(std::string response) : response_(std::move(response)) {}

    bool CanShowAd() const override {
        std::lock_guard lock(mutex_);
        return !shown_ && !destroyed_;
    }
    void Show(Reward onReward) override {
        {
            std::lock_guard lock(mutex_);
            ++shows_;
            shown_ = true;
        }
        // The block above has released mutex_ by now. Handlers run with the base class's lock held
        // and may call CanShowAd, which takes mutex_; holding both here in the opposite order
        // could deadlock.
        KeepReward(std::move(onReward));
    }
    void Destroy() override {
        {
            std::lock_guard lock(mutex_);
            destroyed_ = true;
        }
        // This takes the lock that Notify holds while it runs, so it waits for a notification in
        // progress on another thread; later ones find no callbacks.
        ClearHandlers();
    }
    std::string ResponseInfo() const override { return response_; }

    void EarnReward(const std::string& type = "Reward", double amount = 1) { NotifyReward(type, amount); }
    // fn receives the handlers and picks the one to call. A handler that was not set is an empty
    // std::function, so fn has to test it before calling it.
    template <class Fn>
    void Raise(Fn fn) {
        Notify(fn);
    }
    int Shows() const {
        std::lock_guard lock(mutex_);
        return shows_;
    }
    bool Destroyed() const {
        std::lock_guard lock(mutex_);
        return destroyed_;
    }

private:
    mutable std::mutex mutex_;
    std::string response_;
    bool shown_ = false;
    bool destroyed_ = false;
    int shows_ = 0;
};

class FakeRewardedAds : public RewardedAds {
public:
    struct PendingLoad {
        std::string unitId;
        Loaded done;
    };

    void Initialize(std::function<void()> done) override {
        ++initializations;
        if (done) done();
    }
    void Load(const std::string& unitId, Loaded done) override { loads.push_back({unitId, std::move(done)}); }

    // Answers the oldest load still open with a fresh advert; null when none is open.
    std::shared_ptr<FakeRewardedAd> AnswerLoad(std::string response = "fake response") {
        if (answered >= loads.size()) return nullptr;
        auto ad = std::make_shared<FakeRewardedAd>(std::move(response));
        ads.push_back(ad);
        loads[answered++].done(ad, "");
        return ad;
    }
    bool FailLoad(const std::string& error) {
        if (answered >= loads.size()) return false;
        loads[answered++].done(nullptr, error);
        return true;
    }

    int initializations = 0;
    std::vector<PendingLoad> loads;
    // Counts the loads already closed and so indexes the oldest open one: with three loads and a
    // value of 1, loads[1] is answered next and the value becomes 2. Closed entries stay in the
    // list.
    size_t answered = 0;
    std::vector<std::shared_ptr<FakeRewardedAd>> ads;
};
