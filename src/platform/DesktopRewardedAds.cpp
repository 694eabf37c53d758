/*
 * Stands in for an advert network with an advert drawn by the game itself. Loading, event and
 * reward callbacks run as jobs on one AdvertThread, while the advert's objects are built and
 * updated with the scene. Jobs fall due by game time, which an AdvertClock object in the world
 * publishes each time it updates. A loaded advert can be shown once; its placeholder counts down,
 * files the reward and then allows closing. The settings choose the length and can make loading,
 * showing or finishing fail.
 */
#include "platform/DesktopRewardedAds.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/TextLabel.h"
#include "engine/World.h"

using engine::Object;

// ---------------------------------------------------------------- settings

namespace {
// Read from the environment at first use and kept from then on, until SetCurrent replaces it.
RewardedAdsSettings& Settings() {
    static RewardedAdsSettings settings = RewardedAdsSettings::FromEnvironment();
    return settings;
}
}  // namespace

// The match is exact, including case. For an unknown name out is left untouched, so the caller
// keeps its default.
bool RewardedAdsSettings::ParseFailure(const std::string& name, Failure& out) {
    if (name == "none")
        out = Failure::None;
    else if (name == "load")
        out = Failure::Load;
    else if (name == "show")
        out = Failure::Show;
    else if (name == "close")
        out = Failure::CloseEarly;
    else
        return false;
    return true;
}

RewardedAdsSettings RewardedAdsSettings::FromEnvironment() {
    RewardedAdsSettings settings;
    if (const char* failure = std::getenv("VELUMI_ADS_FAILURE"); failure && *failure) {
        if (!ParseFailure(failure, settings.failure))
            engine::Log::Warning(fmt::format(
                "VELUMI_ADS_FAILURE={} is not one of none, load, show, close; adverts play normally",
                failure));
    }
    if (const char* seconds = std::getenv("VELUMI_ADS_SECONDS"); seconds && *seconds) {
        char* end = nullptr;
        const double value = std::strtod(seconds, &end);
        // The whole text has to be a number, so "5s" is refused because parsing stops at the "s".
        // A NaN fails both comparisons and is refused too.
        if (*end == '\0' && value >= 0.1 && value <= 600)
            settings.advertSeconds = value;
        else
            engine::Log::Warning(
                fmt::format("VELUMI_ADS_SECONDS={} is not a number of seconds from 0.1 to 600; "
                            "adverts run {} s",
                            seconds, settings.advertSeconds));
    }
    return settings;
}

const RewardedAdsSettings& RewardedAdsSettings::Current() {
    return Settings();
}
void RewardedAdsSettings::SetCurrent(RewardedAdsSettings settings) {
    Settings() = std::move(settings);
}

// ---------------------------------------------------------------- the thread

AdvertThread::AdvertThread() : thread_([this] { Main(); }) {}

// The flag is set under the lock so that the thread cannot miss it between its check and its wait.
// Jobs not yet due are dropped without being run.
AdvertThread::~AdvertThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// Files a job for a moment in game time. One due at or before the published time runs as soon as
// the thread is free, without waiting for another Publish. Jobs may file further jobs, since the
// lock is not held while they run.
void AdvertThread::At(double due, std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({due, std::move(fn)});
    }
    wake_.notify_all();
}

// The caller must hold mutex_, as the list is read here without locking.
bool AdvertThread::AnyDue() const {
    for (const Job& job : jobs_)
        if (job.due <= now_.load()) return true;
    return false;
}

// Moves the clock on and holds the caller until the jobs now due have finished, so their effects
// are there before the frame continues. The 50 ms limit keeps a slow job from stalling the game;
// it then finishes during later frames.
void AdvertThread::Publish(double gameTime) {
    std::unique_lock lock(mutex_);
    now_.store(gameTime);
    wake_.notify_all();
    idle_.wait_for(lock, std::chrono::milliseconds(50),
                   [this] { return stop_ || (running_ == 0 && !AnyDue()); });
}

void AdvertThread::Main() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || AnyDue(); });
        if (stop_) return;
        // Jobs that are due run in the order they were filed.
        for (auto it = jobs_.begin(); it != jobs_.end();) {
            if (it->due > now_.load()) {
                ++it;
                continue;
            }
            // Taken out of the list before it runs, so it cannot run twice. While it runs,
            // running_ is what tells Publish that work is still under way.
            std::function<void()> fn = std::move(it->fn);
            jobs_.erase(it);
            ++running_;
            // The job runs unlocked, so it can call At and the main thread can publish meanwhile.
            lock.unlock();
            fn();
            lock.lock();
            --running_;
            // The list may have changed while unlocked, which makes the old iterator useless, so
            // the search starts again from the front.
            it = jobs_.begin();
        }
        idle_.notify_all();
    }
}

void AdvertClock::OnUpdate() {
    if (thread) thread->Publish(engine::World::Current().Time());
}

// ---------------------------------------------------------------- an advert

namespace {

// Must be owned by a shared_ptr: each job filed holds a reference to the advert, so it stays alive
// until its last callback has run, even if the game lets go of it earlier. The two flags are
// atomic because callbacks run on the advert thread while the game may use the advert from
// another.
class DesktopAd : public RewardedAd, public std::enable_shared_from_this<DesktopAd> {
public:
    DesktopAd(std::shared_ptr<AdvertThread> thread, std::string response)
        : thread_(std::move(thread)), response_(std::move(response)) {}

    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    std::string ResponseInfo() const override { return response_; }

    void Destroy() override {
        destroyed_ = true;
        ClearHandlers();
    }

    // Reports each outcome through the handlers, never inside the call. An advert already shown or
    // destroyed is refused.
    void Show(Reward onReward) override {
        auto self = shared_from_this();
        if (!CanShowAd()) {
            Later([](Handlers& h) {
                if (h.OnAdFullScreenContentFailed)
                    h.OnAdFullScreenContentFailed("The advert cannot be shown again");
            });
            return;
        }
        // Set before the failure setting is looked at, so an advert that failed to show counts as
        // used as well.
        shown_ = true;
        KeepReward(std::move(onReward));
        const RewardedAdsSettings& settings = RewardedAdsSettings::Current();
        if (settings.failure == RewardedAdsSettings::Failure::Show) {
            Later([](Handlers& h) {
                if (h.OnAdFullScreenContentFailed)
                    h.OnAdFullScreenContentFailed("The desktop advert failed to show");
            });
            return;
        }
        BuildPlaceholder(settings);
        // One job makes all three calls, which fixes their order: opened, impression, paid.
        Later([](Handlers& h) {
            if (h.OnAdFullScreenContentOpened) h.OnAdFullScreenContentOpened();
            if (h.OnAdImpressionRecorded) h.OnAdImpressionRecorded();
            if (h.OnAdPaid) h.OnAdPaid(1000, "USD");
        });
    }

private:
    template <class Fn>
    void Later(Fn fn) {
        // The copy of self in the job keeps the advert alive until the job has run.
        auto self = shared_from_this();
        thread_->At(thread_->Now(), [self, fn] { self->Notify(fn); });
    }

    // Builds the advert's objects and wires them to an AdvertPlaceholder, which runs the
    // countdown. The callbacks given to it only file jobs, so the game's handlers still run on the
    // advert thread.
    void BuildPlaceholder(const RewardedAdsSettings& settings) {
        auto self = shared_from_this();
        Object* root = Object::Create("g_RewardedAdvert");
        root->size = {4000, 4000};
        auto* shade = root->AddComponent<engine::Picture>();
        shade->sprite = engine::Sprite::Solid("advert_shade", 4, 4, 20, 16, 28, 235);

        Object* card = Object::Create("AdvertCard", root);
        card->size = {600, 900};
        card->AddComponent<engine::Picture>()->sprite =
            engine::Sprite::Solid("advert_card", 4, 4, 250, 214, 226);
        card->AddComponent<engine::Button>()->AddListener([self] {
            self->Later([](Handlers& h) {
                if (h.OnAdClicked) h.OnAdClicked();
            });
        });
        Object* title = Object::Create("AdvertTitle", card);
        title->size = {560, 120};
        title->localPosition = {0, 300, 0};
        auto* titleText = title->AddComponent<engine::TextLabel>();
        titleText->text = "Advertisement";
        titleText->fontSize = 48;

        Object* countdown = Object::Create("AdvertCountdown", card);
        countdown->size = {560, 200};
        auto* countdownText = countdown->AddComponent<engine::TextLabel>();
        countdownText->fontSize = 96;

        Object* close = Object::Create("AdvertClose", root);
        close->size = {96, 96};
        // The button's lower edge is at 472, just above the card's top at 450, so a press on it is
        // not a click on the advert.
        close->localPosition = {250, 520, 0};
        close->AddComponent<engine::Picture>()->sprite =
            engine::Sprite::Solid("advert_close", 4, 4, 60, 60, 60);
        auto* closeLabel = Object::Create("AdvertCloseLabel", close)->AddComponent<engine::TextLabel>();
        closeLabel->GetObject()->size = {96, 96};
        closeLabel->text = "X";
        closeLabel->color = engine::Color::White();
        // Hidden until the countdown is over; AdvertPlaceholder's OnUpdate turns it on together
        // with the reward.
        close->SetActive(false);

        auto* placeholder = root->AddComponent<AdvertPlaceholder>();
        placeholder->thread = thread_;
        placeholder->ad = self;
        placeholder->seconds = settings.advertSeconds;
        placeholder->closesEarly = settings.failure == RewardedAdsSettings::Failure::CloseEarly;
        placeholder->countdown = countdown;
        placeholder->closeButton = close;
        // Filed before the close button appears. As jobs run in the order filed, the reward
        // reaches the game before the closed event.
        placeholder->onRewardEarned = [self] {
            self->thread_->At(self->thread_->Now(), [self] { self->NotifyReward("Reward", 1); });
        };
        placeholder->onClosed = [self] {
            self->Later([](Handlers& h) {
                if (h.OnAdFullScreenContentClosed) h.OnAdFullScreenContentClosed();
            });
        };
        close->AddComponent<engine::Button>()->AddListener(
            [placeholder = engine::Ref<AdvertPlaceholder>(placeholder)] {
                if (AdvertPlaceholder* p = placeholder.Get()) p->Close();
            });
    }

    std::shared_ptr<AdvertThread> thread_;
    std::string response_;
    std::atomic<bool> shown_{false};
    std::atomic<bool> destroyed_{false};
};

}  // namespace

void AdvertPlaceholder::OnStart() {
    shownAt_ = engine::World::Current().Time();
}

// Works from the time since OnStart, so the result does not depend on the frame rate.
void AdvertPlaceholder::OnUpdate() {
    if (closed_) return;
    const double elapsed = engine::World::Current().Time() - shownAt_;
    // With 5 seconds set, this closes the advert at 2.5, before the reward can be earned.
    if (closesEarly && elapsed >= seconds / 2) {
        // The player closed the advert before its end.
        Close();
        return;
    }
    const double left = seconds - elapsed;
    if (auto* label = countdown.Get() ? countdown.Get()->GetComponent<engine::TextLabel>() : nullptr)
        label->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
    // earned_ limits the reward to once, though this condition stays true in every later frame
    // until the advert is closed.
    if (left <= 0 && !earned_) {
        earned_ = true;
        if (onRewardEarned) onRewardEarned();
        if (Object* close = closeButton.Get()) close->SetActive(true);
    }
}

// Reached from the button and from OnUpdate; the flag makes a second call do nothing, so the
// closed event is filed once. Dropping ad here is harmless to that event, as its job holds its own
// reference.
void AdvertPlaceholder::Close() {
    if (closed_) return;
    closed_ = true;
    if (onClosed) onClosed();
    ad.reset();
    engine::Destroy(GetObject());
}

// ---------------------------------------------------------------- the service

DesktopRewardedAds::DesktopRewardedAds() : thread_(std::make_shared<AdvertThread>()) {}

// Without a world there is no clock object to remove. Adverts share the thread, so it lasts until
// the last of them lets go.
DesktopRewardedAds::~DesktopRewardedAds() {
    if (!engine::World::HasCurrent()) return;
    if (Object* clock = clock_.Get()) engine::Destroy(clock);
}

// Needed before any due time is worked out. It does nothing while the clock exists and makes a new
// one if the old has been destroyed.
void DesktopRewardedAds::EnsureClock() {
    if (clock_.Get()) return;
    Object* clock = Object::Create("AdvertClock");
    clock->AddComponent<AdvertClock>()->thread = thread_;
    // A load begun in one scene falls due in the next only if the clock goes on publishing.
    engine::KeepAcrossScenes(clock);
    clock_ = clock;
    // Publishes at once, so that the due time the caller computes next starts from the current
    // time and not from an old one.
    thread_->Publish(engine::World::Current().Time());
}

void DesktopRewardedAds::Initialize(std::function<void()> done) {
    EnsureClock();
    const double due = thread_->Now() + RewardedAdsSettings::Current().loadSeconds;
    thread_->At(due, [done = std::move(done)] {
        if (done) done();
    });
}

// Answers loadSeconds of game time later, on the advert thread: an advert with an empty message,
// or null with a reason. With the clock at 12 and loadSeconds at 0.5 the job is due at 12.5. The
// failure setting is read at the call, so a later change does not affect a load under way.
void DesktopRewardedAds::Load(const std::string& unitId, Loaded done) {
    EnsureClock();
    const RewardedAdsSettings& settings = RewardedAdsSettings::Current();
    const double due = thread_->Now() + settings.loadSeconds;
    // Counts failed loads too, so the numbers in ResponseInfo may have gaps.
    const int number = ++loads_;
    if (settings.failure == RewardedAdsSettings::Failure::Load) {
        thread_->At(due, [done = std::move(done)] {
            done(nullptr, "No fill: the desktop advert is set to fail loading");
        });
        return;
    }
    auto ad = std::make_shared<DesktopAd>(
        thread_, fmt::format("DesktopAdapter placeholder advert {} for {}", number, unitId));
    thread_->At(due, [ad, done = std::move(done)] { done(ad, ""); });
}

// ---------------------------------------------------------------- the current one

namespace {
std::unique_ptr<RewardedAds>& Slot() {
    static std::unique_ptr<RewardedAds> service;
    return service;
}
}  // namespace

// Creates the desktop service on first use unless SetCurrent has already put another in place.
RewardedAds& RewardedAds::Current() {
    auto& service = Slot();
    if (!service) service = std::make_unique<DesktopRewardedAds>();
    return *service;
}

// Destroys the previous service, so references obtained from Current before this must not be used
// again. After a null, the next Current creates a new desktop service.
void RewardedAds::SetCurrent(std::unique_ptr<RewardedAds> service) {
    Slot() = std::move(service);
}
