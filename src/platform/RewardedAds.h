#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// One rewarded advert, as an advertising service hands it out. It can be shown
// once. Its notifications may arrive on a thread of the service's own; set
// them before showing it.
class RewardedAd {
public:
    using Reward = std::function<void(const std::string& type, double amount)>;

    virtual ~RewardedAd() = default;

    // False before it has loaded, after it was shown, and once destroyed.
    virtual bool CanShowAd() const = 0;
    // onReward arrives on the service's thread when the player has earned it.
    virtual void Show(Reward onReward) = 0;
    // No notification arrives after this returns.
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;

    struct Handlers {
        std::function<void(int64_t valueMicros, const std::string& currency)> OnAdPaid;
        std::function<void()> OnAdImpressionRecorded;
        std::function<void()> OnAdClicked;
        std::function<void()> OnAdFullScreenContentOpened;
        std::function<void()> OnAdFullScreenContentClosed;
        std::function<void(const std::string& error)> OnAdFullScreenContentFailed;
    };
    void SetHandlers(Handlers handlers) {
        std::lock_guard lock(handlersMutex_);
        handlers_ = std::move(handlers);
    }

protected:
    // Runs one notification with the handlers as they are now.
    template <class Fn>
    void Notify(Fn fn) {
        std::lock_guard lock(handlersMutex_);
        fn(handlers_);
    }
    void KeepReward(Reward onReward) {
        std::lock_guard lock(handlersMutex_);
        reward_ = std::move(onReward);
    }
    void NotifyReward(const std::string& type, double amount) {
        std::lock_guard lock(handlersMutex_);
        if (reward_) reward_(type, amount);
    }
    void ClearHandlers() {
        std::lock_guard lock(handlersMutex_);
        handlers_ = {};
        reward_ = {};
    }

private:
    std::mutex handlersMutex_;
    Handlers handlers_;
    Reward reward_;
};

// The advertising service.
class RewardedAds {
public:
    // Either an advert or the error's text.
    using Loaded = std::function<void(std::shared_ptr<RewardedAd> ad, const std::string& error)>;

    virtual ~RewardedAds() = default;
    // done may arrive on the service's thread.
    virtual void Initialize(std::function<void()> done) = 0;
    // done arrives later, on the service's thread.
    virtual void Load(const std::string& unitId, Loaded done) = 0;

    // The service the game uses: the desktop one unless one was set.
    static RewardedAds& Current();
    static void SetCurrent(std::unique_ptr<RewardedAds> service);
};

// How the desktop advert service behaves. Scenarios and tests choose the
// failure to walk every branch of the game's handling.
struct RewardedAdsSettings {
    enum class Failure { None, Load, Show, CloseEarly };

    std::string androidUnitId = "velumi-desktop-rewarded-android";
    std::string iosUnitId = "velumi-desktop-rewarded-ios";
    Failure failure = Failure::None;
    // Game seconds until initialisation and a load complete.
    double loadSeconds = 0.5;
    // Game seconds the advert runs before its close button shows.
    double advertSeconds = 5.0;

    // The defaults, with the failure from VELUMI_ADS_FAILURE (none, load,
    // show, close) and the advert's seconds from VELUMI_ADS_SECONDS when set.
    static RewardedAdsSettings FromEnvironment();
    static const RewardedAdsSettings& Current();
    static void SetCurrent(RewardedAdsSettings settings);
    // "none", "load", "show" or "close"; false for any other name.
    static bool ParseFailure(const std::string& name, Failure& out);
};
