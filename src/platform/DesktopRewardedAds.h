#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/RewardedAds.h"

class AdvertThread;

// The advert service on the desktop. It behaves like a real one: it answers
// after a delay, on a thread of its own, and shows a full-screen advert (a
// placeholder card drawn by the game, with a countdown and a close button that
// shows when the countdown is over). Delays run on game time, so headless runs
// are exact. The failure it plays is RewardedAdsSettings::failure.
class DesktopRewardedAds : public RewardedAds {
public:
    DesktopRewardedAds();
    ~DesktopRewardedAds() override;

    void Initialize(std::function<void()> done) override;
    void Load(const std::string& unitId, Loaded done) override;

private:
    void EnsureClock();
    std::shared_ptr<AdvertThread> thread_;
    engine::Ref<engine::Object> clock_;
    int loads_ = 0;
};

// The advert service's thread: runs jobs when the game time they wait for has
// come. The game's clock publishes the time once a frame.
class AdvertThread {
public:
    AdvertThread();
    ~AdvertThread();
    // Runs fn on this thread once the game time is at least `due`.
    void At(double due, std::function<void()> fn);
    // Sets the game time and waits (briefly) until the jobs it made due have
    // run, so a headless run sees every answer in the same frame every time.
    void Publish(double gameTime);
    double Now() const { return now_.load(); }

private:
    void Main();
    bool AnyDue() const;
    struct Job {
        double due;
        std::function<void()> fn;
    };
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    int running_ = 0;
    std::deque<Job> jobs_;
    std::atomic<double> now_{0};
    bool stop_ = false;
    std::thread thread_;
};

// Publishes the game time to the advert thread each frame.
class AdvertClock : public engine::Component {
public:
    std::shared_ptr<AdvertThread> thread;
    void OnUpdate() override;
};

// The full-screen placeholder advert.
class AdvertPlaceholder : public engine::Component {
public:
    std::shared_ptr<AdvertThread> thread;
    std::shared_ptr<RewardedAd> ad;  // keeps the advert alive while it shows
    std::function<void()> onRewardEarned;
    std::function<void()> onClosed;
    double seconds = 5;
    bool closesEarly = false;

    engine::Ref<engine::Object> countdown;
    engine::Ref<engine::Object> closeButton;

    void OnStart() override;
    void OnUpdate() override;
    void Close();

private:
    double shownAt_ = 0;
    bool earned_ = false;
    bool closed_ = false;
};
