/*
 * Keeps one rewarded video ready and turns a watched one into a game reward. OnStart asks for the
 * first advert, the service's answer stores it in the Shared block, and ShowRewardedVideo either
 * plays it or asks for a new one. The load and reward callbacks hold only weak references to that
 * block, not to the component. An earned reward just raises an atomic flag there; OnUpdate takes
 * it down and calls SetViewAds, which runs the shop's draw if the video was for that.
 */
#include "rewards/AdManager.h"

#include <utility>

#include <fmt/format.h>

#include "engine/Log.h"
#include "platform/RewardedAds.h"
#include "rewards/UIShopManager.h"

using engine::Log;

void AdManager::OnCreated() {
    _incetance = this;
    const RewardedAdsSettings& settings = RewardedAdsSettings::Current();
    androidUnitId = settings.androidUnitId;
    iosUnitId = settings.iosUnitId;
}

void AdManager::OnStart() {
    RewardedAds::Current().Initialize([] {});
    adUnitId = androidUnitId;
    LoadRewardedAd();
}

// The advert is swapped out under the lock but destroyed after the lock is released, so nothing
// that Destroy sets off can wait on a mutex this thread still holds.
void AdManager::OnDestroyed() {
    std::shared_ptr<RewardedAd> ad;
    {
        std::lock_guard lock(shared_->mutex);
        ad.swap(shared_->rewardedAd);
    }
    if (ad) ad->Destroy();
    if (_incetance == this) _incetance = nullptr;
}

// Returns a shared copy, so the advert object stays alive for the caller even if a load replaces
// it meanwhile.
std::shared_ptr<RewardedAd> AdManager::rewardedAd() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->rewardedAd;
}

bool AdManager::rewardFlag() const {
    return shared_->rewardFlag.load();
}

// The handlers capture nothing and only log, so they may run after the component is gone. The
// reward comes through the callback given to Show, not through these.
void AdManager::AttachHandlers(RewardedAd& ad) {
    RewardedAd::Handlers h;
    h.OnAdPaid = [](int64_t, const std::string&) {
        Log::Info("RegisterEventHandlers OnAdPaid 111111111111111111111111");
    };
    h.OnAdImpressionRecorded = [] { Log::Info("Rewarded ad recorded an impression."); };
    h.OnAdClicked = [] { Log::Info("Rewarded ad was clicked."); };
    h.OnAdFullScreenContentOpened = [] {
        Log::Info("RegisterEventHandlers OnAdFullScreenContentOpened 2222222222222222222222222");
    };
    h.OnAdFullScreenContentClosed = [] {
        Log::Info("RegisterEventHandlers OnAdFullScreenContentClosed 333333333333333333333");
    };
    h.OnAdFullScreenContentFailed = [](const std::string&) {
        Log::Info("RegisterEventHandlers OnAdFullScreenContentFailed 444444444444444444444444444");
    };
    ad.SetHandlers(std::move(h));
}

void AdManager::LoadRewardedAd() {
    std::shared_ptr<RewardedAd> old;
    {
        std::lock_guard lock(shared_->mutex);
        old.swap(shared_->rewardedAd);
    }
    if (old) old->Destroy();
    Log::Info("Loading the rewarded ad.");
    std::weak_ptr<Shared> weak = shared_;
    RewardedAds::Current().Load(adUnitId, [weak](std::shared_ptr<RewardedAd> ad, const std::string& error) {
        auto shared = weak.lock();
        if (!shared) {
            if (ad) ad->Destroy();
            return;
        }
        if (!ad || !error.empty()) {
            Log::Error("Rewarded ad failed to load an ad with error : " + error);
            return;
        }
        Log::Info("Rewarded ad loaded with response : " + ad->ResponseInfo());
        // Attached before the advert is stored, so rewardedAd() cannot hand one out without its
        // handlers.
        AttachHandlers(*ad);
        std::shared_ptr<RewardedAd> replaced;
        {
            std::lock_guard lock(shared->mutex);
            replaced = std::exchange(shared->rewardedAd, ad);
        }
        // Two loads in flight: the later answer wins and the earlier advert goes.
        if (replaced && replaced != ad) replaced->Destroy();
    });
}

void AdManager::ShowRewardedVideo() {
    std::shared_ptr<RewardedAd> ad = rewardedAd();
    // A missing or used advert only starts a load; this call shows nothing, and a later press can
    // play the new one.
    if (!ad || !ad->CanShowAd()) {
        LoadRewardedAd();
        return;
    }
    std::weak_ptr<Shared> weak = shared_;
    ad->Show([weak](const std::string& type, double amount) {
        auto shared = weak.lock();
        if (!shared) return;
        shared->rewardFlag.store(true);
        Log::Info(fmt::format("Rewarded ad rewarded the user. Type: {}, amount: {}.", type, amount));
    });
}

void AdManager::OnUpdate() {
    // Taken with an exchange, so a reward raised while this frame runs is kept
    // for the next one and none is delivered twice.
    if (shared_->rewardFlag.exchange(false)) SetViewAds();
}

void AdManager::SetViewAds() {
    Log::Info("Ads Complete");
    // The type is put back to 0 on both paths, so one request is good for one draw.
    if (m_iRewardVideoType == 4) {
        if (UIShopManager* shop = UIShopManager::_incetance)
            shop->SetSpecialAdsItem_Result(UIShopManager::m_iSpecialAdsIndex);
        m_iRewardVideoType = 0;
    } else {
        m_iRewardVideoType = 0;
    }
}
