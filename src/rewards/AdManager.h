#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Component.h"

class RewardedAd;

// The rewarded video. It keeps at most one loaded advert and loads a fresh one
// when the one it has is missing or used. The advert service answers on a
// thread of its own; the reward reaches the game on the main thread, in the
// frame after the service reported it.
class AdManager : public engine::Component {
public:
    static inline AdManager* _incetance = nullptr;
    // What the next earned reward is for: 4 the special draw, 0 nothing.
    static inline int m_iRewardVideoType = 0;

    std::string androidUnitId;
    std::string iosUnitId;
    std::string adUnitId;

    void OnCreated() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    void LoadRewardedAd();
    void ShowRewardedVideo();
    void SetViewAds();

    // The advert loaded last; null while loading or after a failed load.
    std::shared_ptr<RewardedAd> rewardedAd() const;
    // True while an earned reward waits for the next frame.
    bool rewardFlag() const;

private:
    // What the service's thread may touch; it outlives this component for as
    // long as a late notification holds it.
    struct Shared {
        std::mutex mutex;
        std::shared_ptr<RewardedAd> rewardedAd;
        std::atomic<bool> rewardFlag{false};
    };
    static void AttachHandlers(RewardedAd& ad);
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};
