// The desktop advert service played through the advert manager: its delays,
// its own thread, the placeholder advert on screen and each failure it can be
// set to play.

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/World.h"
#include "platform/DesktopRewardedAds.h"
#include "rewards/AdManager.h"

using engine::Log;
using engine::Object;

namespace {

// Start must run first in a test: it puts in the settings and the service before it makes the
// manager, then gives the world one step. Each wait in the tests is measured against the two
// delays set there, 0.5 s to load and 2 s to play.
class DesktopAdvertTest : public ::testing::Test {
protected:
    void Start(RewardedAdsSettings::Failure failure) {
        RewardedAdsSettings settings;
        settings.failure = failure;
        settings.loadSeconds = 0.5;
        settings.advertSeconds = 2;
        RewardedAdsSettings::SetCurrent(settings);
        RewardedAds::SetCurrent(std::make_unique<DesktopRewardedAds>());
        engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
        manager_ = Object::Create("AdManager")->AddComponent<AdManager>();
        world_.Step();
    }
    // The settings are static, so they go back to their defaults; otherwise the failure chosen
    // here would carry over into later tests.
    void TearDown() override {
        RewardedAds::SetCurrent(nullptr);
        world_.Shutdown();
        RewardedAdsSettings::SetCurrent(RewardedAdsSettings());
    }
    // Time is counted in world steps, 45 to the second and rounded to the nearest: 0.6 s is 27
    // steps, 1.5 s is 67.5 and so 68.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 45 + 0.5); ++i) world_.Step();
    }
    Object* Advert() { return world_.FindObject("g_RewardedAdvert"); }
    // Null when no advert is up, so the tests call it without a check just where the advert has to
    // be on screen.
    Object* Close() {
        Object* advert = Advert();
        return advert ? advert->Find("AdvertClose") : nullptr;
    }

    engine::World world_;
    engine::LogCapture log_;
    // Set by Start and not owned here.
    AdManager* manager_ = nullptr;
};

TEST_F(DesktopAdvertTest, AWatchedAdvertRewardsOnceAndCloses) {
    Start(RewardedAdsSettings::Failure::None);
    Seconds(0.3);
    EXPECT_EQ(manager_->rewardedAd(), nullptr);
    // The first 0.3 s end before the 0.5 s loading delay, the second 0.3 s after it.
    Seconds(0.3);
    ASSERT_NE(manager_->rewardedAd(), nullptr);
    EXPECT_TRUE(log_.Has("Rewarded ad loaded with response : DesktopAdapter placeholder advert 1 for " +
                         RewardedAdsSettings::Current().androidUnitId));

    manager_->ShowRewardedVideo();
    ASSERT_NE(Advert(), nullptr);
    // The advert is on screen at once, but its opened and impression lines are looked for one step
    // later.
    world_.Step();
    EXPECT_TRUE(log_.Has("RegisterEventHandlers OnAdFullScreenContentOpened 2222222222222222222222222"));
    EXPECT_TRUE(log_.Has("Rewarded ad recorded an impression."));
    EXPECT_FALSE(Close()->ActiveSelf());
    // One step and these 68 make about 1.53 s, still short of the 2 s advert. The 27 steps of the
    // next wait bring it to about 2.13 s, when the close button and the reward are due.
    Seconds(1.5);
    EXPECT_FALSE(log_.Has("Ads Complete"));
    EXPECT_FALSE(Close()->ActiveSelf());
    Seconds(0.6);
    EXPECT_TRUE(Close()->ActiveSelf());
    EXPECT_TRUE(log_.Has("Rewarded ad rewarded the user. Type: Reward, amount: 1."));
    // The manager's completion line is looked for a step after the reward, and the count of 1
    // rules out a reward handled twice.
    world_.Step();
    EXPECT_EQ(log_.Count("Ads Complete"), 1);

    Close()->GetComponent<engine::Button>()->Press();
    world_.Step();
    world_.Step();
    EXPECT_EQ(Advert(), nullptr);
    EXPECT_TRUE(log_.Has("RegisterEventHandlers OnAdFullScreenContentClosed 333333333333333333333"));
    // Still 1: closing the advert must not reward again.
    EXPECT_EQ(log_.Count("Ads Complete"), 1);

    // Used: the next request loads a new advert instead of showing this one.
    manager_->ShowRewardedVideo();
    EXPECT_EQ(Advert(), nullptr);
    Seconds(0.6);
    EXPECT_TRUE(log_.Has("Rewarded ad loaded with response : DesktopAdapter placeholder advert 2 for " +
                         RewardedAdsSettings::Current().androidUnitId));
}

TEST_F(DesktopAdvertTest, ClosingEarlyGivesNoReward) {
    Start(RewardedAdsSettings::Failure::CloseEarly);
    Seconds(0.6);
    manager_->ShowRewardedVideo();
    // Nobody presses the close button here. The wait outlasts the 2 s advert, so it must have
    // closed by itself and a reward would have come by now.
    Seconds(3);
    EXPECT_EQ(Advert(), nullptr);
    EXPECT_TRUE(log_.Has("RegisterEventHandlers OnAdFullScreenContentClosed 333333333333333333333"));
    EXPECT_FALSE(log_.Has("Rewarded ad rewarded the user. Type: Reward, amount: 1."));
    EXPECT_FALSE(log_.Has("Ads Complete"));
}

TEST_F(DesktopAdvertTest, AFailedShowOnlyLogs) {
    Start(RewardedAdsSettings::Failure::Show);
    Seconds(0.6);
    manager_->ShowRewardedVideo();
    EXPECT_EQ(Advert(), nullptr);
    Seconds(3);
    EXPECT_TRUE(log_.Has("RegisterEventHandlers OnAdFullScreenContentFailed 444444444444444444444444444"));
    EXPECT_FALSE(log_.Has("Ads Complete"));
}

TEST_F(DesktopAdvertTest, AFailedLoadLeavesNothingToShow) {
    Start(RewardedAdsSettings::Failure::Load);
    Seconds(0.6);
    EXPECT_TRUE(Log::WasLogged(Log::Level::Error,
                               "Rewarded ad failed to load an ad with error : No fill: the "
                               "desktop advert is set to fail loading"));
    manager_->ShowRewardedVideo();
    EXPECT_EQ(Advert(), nullptr);
    // One request comes from starting up, the other from the show that found no advert loaded.
    EXPECT_EQ(log_.Count("Loading the rewarded ad."), 2);
}

TEST(AdvertSettings, FailureNames) {
    const std::pair<const char*, RewardedAdsSettings::Failure> names[] = {
        {"none", RewardedAdsSettings::Failure::None},
        {"load", RewardedAdsSettings::Failure::Load},
        {"show", RewardedAdsSettings::Failure::Show},
        {"close", RewardedAdsSettings::Failure::CloseEarly}};
    for (auto [name, failure] : names) {
        RewardedAdsSettings::Failure parsed = RewardedAdsSettings::Failure::None;
        EXPECT_TRUE(RewardedAdsSettings::ParseFailure(name, parsed));
        EXPECT_EQ(parsed, failure);
    }
    // Starting from Show, a value that is not the default, proves that a rejected name leaves the
    // output as it was. Names match by exact case.
    RewardedAdsSettings::Failure parsed = RewardedAdsSettings::Failure::Show;
    EXPECT_FALSE(RewardedAdsSettings::ParseFailure("LOAD", parsed));
    EXPECT_EQ(parsed, RewardedAdsSettings::Failure::Show);
}

}  // namespace
