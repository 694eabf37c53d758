/*
 * Drives AdManager against a fake advert service and checks loading, showing, rewards and
 * clean-up. Setup leaves one load open, and each test answers or fails it through the fake, then
 * shows the advert and raises its notifications by hand. An earned reward is only marked when it
 * arrives; the next world step delivers it, logs "Ads Complete" and clears the static reward type.
 * The last test raises rewards from a second thread to check that hand-over under load.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/World.h"
#include "platform/FakeRewardedAds.h"
#include "rewards/AdManager.h"
#include "rewards/UIShopManager.h"

using engine::Log;
using engine::Object;

namespace {

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
        auto ads = std::make_unique<FakeRewardedAds>();
        // Kept before the move, since the tests steer the fake after RewardedAds has taken
        // ownership.
        ads_ = ads.get();
        RewardedAds::SetCurrent(std::move(ads));
        // The type is static and outlives the manager, so it is reset here and in TearDown to keep
        // one test's value out of the next.
        AdManager::m_iRewardVideoType = 0;
        manager_ = Object::Create("AdManager")->AddComponent<AdManager>();
        world_.Step();
    }
    void TearDown() override {
        // The world goes down first, while the advert service its components use is still
        // installed.
        world_.Shutdown();
        RewardedAds::SetCurrent(nullptr);
        AdManager::m_iRewardVideoType = 0;
    }

    engine::World world_;
    engine::LogCapture log_;
    FakeRewardedAds* ads_ = nullptr;
    AdManager* manager_ = nullptr;
};

TEST_F(AdManagerTest, StartsTheServiceAndLoadsForTheAndroidUnit) {
    EXPECT_EQ(ads_->initializations, 1);
    ASSERT_EQ(ads_->loads.size(), 1u);
    EXPECT_EQ(manager_->adUnitId, manager_->androidUnitId);
    EXPECT_EQ(ads_->loads[0].unitId, RewardedAdsSettings::Current().androidUnitId);
    EXPECT_TRUE(log_.Has("Loading the rewarded ad."));
    EXPECT_EQ(AdManager::_incetance, manager_);
}

TEST_F(AdManagerTest, AShowBeforeTheLoadShowsNothingAndLoadsAgain) {
    // The load from setup is still unanswered, so this request opens a second one beside it; both
    // are answered below.
    manager_->ShowRewardedVideo();
    EXPECT_EQ(ads_->loads.size(), 2u);
    EXPECT_EQ(manager_->rewardedAd(), nullptr);

    auto ad = ads_->AnswerLoad("first");
    EXPECT_TRUE(log_.Has("Rewarded ad loaded with response : first"));
    auto second = ads_->AnswerLoad("second");
    // The later answer is kept and the earlier advert let go.
    EXPECT_EQ(manager_->rewardedAd(), second);
    EXPECT_TRUE(ad->Destroyed());

    manager_->ShowRewardedVideo();
    EXPECT_EQ(second->Shows(), 1);
    // Showing a ready advert does not start a load by itself; only the next request does.
    EXPECT_EQ(ads_->loads.size(), 2u);

    // Used once: the next request loads a fresh one and shows nothing.
    manager_->ShowRewardedVideo();
    EXPECT_EQ(second->Shows(), 1);
    EXPECT_EQ(ads_->loads.size(), 3u);
    EXPECT_TRUE(second->Destroyed());
    EXPECT_EQ(manager_->rewardedAd(), nullptr);
}

TEST_F(AdManagerTest, AFailedLoadIsLoggedAndLeavesNoAdvert) {
    ads_->FailLoad("No fill.");
    EXPECT_TRUE(Log::WasLogged(Log::Level::Error, "Rewarded ad failed to load an ad with error : No fill."));
    EXPECT_EQ(manager_->rewardedAd(), nullptr);
    // With no advert held, a request to show falls back to loading, which makes the failed load
    // recoverable.
    manager_->ShowRewardedVideo();
    EXPECT_EQ(ads_->loads.size(), 2u);
}

TEST_F(AdManagerTest, EveryNotificationWritesItsLine) {
    auto ad = ads_->AnswerLoad();
    // The handlers are called directly and their lines are checked without a step, so each must
    // log within its own call.
    ad->Raise([](RewardedAd::Handlers& h) {
        h.OnAdPaid(10, "USD");
        h.OnAdImpressionRecorded();
        h.OnAdClicked();
        h.OnAdFullScreenContentOpened();
        h.OnAdFullScreenContentClosed();
        h.OnAdFullScreenContentFailed("gone");
    });
    for (const char* line : {"RegisterEventHandlers OnAdPaid 111111111111111111111111",
                             "Rewarded ad recorded an impression.", "Rewarded ad was clicked.",
                             "RegisterEventHandlers OnAdFullScreenContentOpened 2222222222222222222222222",
                             "RegisterEventHandlers OnAdFullScreenContentClosed 333333333333333333333",
                             "RegisterEventHandlers OnAdFullScreenContentFailed 444444444444444444444444444"})
        EXPECT_TRUE(log_.Has(line)) << line;
}

TEST_F(AdManagerTest, TheRewardArrivesInTheNextFrame) {
    auto ad = ads_->AnswerLoad();
    AdManager::m_iRewardVideoType = 4;
    manager_->ShowRewardedVideo();
    // Earning logs its line at once, but the delivery waits: the type stays 4 until the step
    // below, and the second step must not deliver again.
    ad->EarnReward("Reward", 2.5);
    EXPECT_TRUE(log_.Has("Rewarded ad rewarded the user. Type: Reward, amount: 2.5."));
    EXPECT_FALSE(log_.Has("Ads Complete"));
    EXPECT_EQ(AdManager::m_iRewardVideoType, 4);
    world_.Step();
    EXPECT_EQ(log_.Count("Ads Complete"), 1);
    EXPECT_EQ(AdManager::m_iRewardVideoType, 0);
    world_.Step();
    EXPECT_EQ(log_.Count("Ads Complete"), 1);
}

TEST_F(AdManagerTest, ARewardOfTypeZeroOnlyLogs) {
    UIShopManager::m_iSpecialAdsIndex = 1;
    auto ad = ads_->AnswerLoad();
    manager_->ShowRewardedVideo();
    ad->EarnReward();
    world_.Step();
    EXPECT_TRUE(log_.Has("Ads Complete"));
    // A reward of type 0 still reaches the completion line but commits nothing to the store, even
    // with a special-ads index set.
    EXPECT_EQ(engine::KeyValueStore::Current().CommitCount(), 0);
}

TEST_F(AdManagerTest, AnAdvertClosedWithoutRewardLeavesTheTypeSet) {
    auto ad = ads_->AnswerLoad();
    AdManager::m_iRewardVideoType = 4;
    manager_->ShowRewardedVideo();
    ad->Raise([](RewardedAd::Handlers& h) { h.OnAdFullScreenContentClosed(); });
    world_.Step();
    EXPECT_FALSE(log_.Has("Ads Complete"));
    // Delivery is what clears the type, so closing without a reward leaves 4 in place.
    EXPECT_EQ(AdManager::m_iRewardVideoType, 4);
}

TEST_F(AdManagerTest, AServiceThatNeverAnswersKeepsTheGameGoing) {
    for (int press = 0; press < 50; ++press) {
        manager_->ShowRewardedVideo();
        world_.Step();
    }
    // One load from setup plus one for each of the 50 presses; open requests are not merged.
    EXPECT_EQ(ads_->loads.size(), 51u);
    EXPECT_EQ(log_.Count("Loading the rewarded ad."), 51);
    EXPECT_FALSE(log_.Has("Ads Complete"));
}

TEST_F(AdManagerTest, LateAnswersAfterTheSceneIsGoneAreDropped) {
    auto ad = ads_->AnswerLoad();
    manager_->ShowRewardedVideo();
    manager_->ShowRewardedVideo();  // used: a new load is open
    engine::Destroy(manager_->GetObject());
    world_.Step();
    EXPECT_EQ(AdManager::_incetance, nullptr);
    EXPECT_TRUE(ad->Destroyed());
    // The advert and the open load can still call back after the manager is destroyed, so those
    // callbacks must not rely on it being there.
    ad->EarnReward();
    EXPECT_NE(ads_->AnswerLoad(), nullptr);
    world_.Step();
    EXPECT_FALSE(log_.Has("Ads Complete"));
}

// The service raises rewards on its own thread while the frame loop runs, at
// any point of a frame; each earned reward must be delivered once, on a later
// frame: none lost, none twice.
TEST_F(AdManagerTest, EachRewardFromAnotherThreadIsDeliveredExactlyOnce) {
    // Quiet mode still captures lines; the tally below depends on that.
    Log::SetQuiet(true);
    constexpr int kRewards = 20000;
    auto ad = ads_->AnswerLoad();
    manager_->ShowRewardedVideo();
    Log::ClearCaptured();

    std::atomic<int> delivered{0};
    std::atomic<bool> stop{false};
    std::thread service([&] {
        for (int i = 0; i < kRewards && !stop; ++i) {
            // The flag holds one reward at a time, so the thread waits until a frame has taken it
            // before earning another.
            ad->EarnReward();
            // The next reward comes as soon as this one is taken, often while
            // the frame that took it is still delivering it.
            while (manager_->rewardFlag() && !stop) std::this_thread::yield();
        }
    });
    // Turns a lost reward into a failed count instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (delivered.load() < kRewards && std::chrono::steady_clock::now() < deadline) {
        world_.Step();
        // Counted on the main thread, where the deliveries are logged.
        delivered += log_.Count("Ads Complete");
        // Cleared after every count, so no delivery is counted twice and the capture does not grow
        // over 20000 rewards.
        Log::ClearCaptured();
    }
    // Must come before the join: with no more frames running, the thread could otherwise wait
    // forever for its flag to clear.
    stop = true;
    service.join();
    // Extra frames give a reward delivered twice the chance to show up, which would push the count
    // above kRewards.
    for (int i = 0; i < 5; ++i) world_.Step();
    delivered += log_.Count("Ads Complete");
    Log::SetQuiet(false);
    EXPECT_EQ(delivered.load(), kRewards);
    EXPECT_FALSE(manager_->rewardFlag());
}

}  // namespace
