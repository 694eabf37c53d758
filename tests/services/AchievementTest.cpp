/*
 * Drives the achievement manager through its public calls and checks what arrives at a recording
 * game service and in the captured log. The service and the code list are process-wide, so the
 * fixture installs its own pair before each test and resets both afterwards. The list holds five
 * achievement codes and one leaderboard code, which fixes the valid index ranges the tests probe.
 * The last test loads a scene that builds a second manager and checks that the first one survives.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/FakeGameService.h"
#include "services/Cs_AchievementManager.h"

using engine::Object;

namespace {

class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto service = std::make_unique<FakeGameService>();
        service_ = service.get();
        GameService::SetCurrent(std::move(service));
        AchievementCodes::SetCurrent({{"a1", "a2", "a3", "a4", "a5"}, {"board"}});
    }
    void TearDown() override {
        world_.Shutdown();
        GameService::SetCurrent(nullptr);
        AchievementCodes::SetCurrent(AchievementCodes::Default());
    }

    engine::World world_;
    FakeGameService* service_ = nullptr;
    engine::LogCapture log_;
};

TEST_F(AchievementTest, IndexesCountFromOne) {
    Cs_AchievementManager* manager = Cs_AchievementManager::Instance();
    EXPECT_TRUE(log_.Has("AchievementManager Instance Create"));
    EXPECT_EQ(manager->ObjectName(), "AchievementManager");
    manager->AchievementComplete(1);
    manager->AchievementComplete(5);
    // Nine billion does not fit in 32 bits, so this fails if the score is narrowed on its way to
    // the service.
    manager->SaveLeaderBoard(1, 9000000000LL);
    ASSERT_EQ(service_->progress.size(), 2u);
    EXPECT_EQ(service_->progress[0].id, "a1");
    EXPECT_EQ(service_->progress[0].value, 100.0);
    EXPECT_EQ(service_->progress[1].id, "a5");
    ASSERT_EQ(service_->scores.size(), 1u);
    EXPECT_EQ(service_->scores[0].id, "board");
    EXPECT_EQ(service_->scores[0].value, 9000000000.0);
    manager->ShowLeaderBoard();
    EXPECT_EQ(service_->leaderboardScreens, std::vector<std::string>{"board"});
}

TEST_F(AchievementTest, AnIndexOutsideTheListReportsNothing) {
    Cs_AchievementManager* manager = Cs_AchievementManager::Instance();
    // 0 and -1 lie below the range, 6 is one past the five codes, and 1 << 30 is far beyond them.
    for (int index : {0, -1, 6, 1 << 30}) manager->AchievementComplete(index);
    for (int index : {0, 2}) manager->SaveLeaderBoard(index, 5);
    EXPECT_TRUE(service_->progress.empty());
    EXPECT_TRUE(service_->scores.empty());
    EXPECT_TRUE(log_.Has("AchievementComplete: no achievement 0 (1 to 5); nothing reported"));
    EXPECT_TRUE(log_.Has("SaveLeaderBoard: no leaderboard 2 (1 to 1); nothing reported"));
}

TEST_F(AchievementTest, OneAdapterForTheWholeRun) {
    Cs_AchievementManager* first = Cs_AchievementManager::Instance();
    // Without this, the creation line logged by the first call would still be there and fail the
    // check below.
    engine::Log::ClearCaptured();
    EXPECT_EQ(Cs_AchievementManager::Instance(), first);
    EXPECT_FALSE(log_.Has("AchievementManager Instance Create"));
    engine::World::RegisterScene("AchievementNext", [] {
        Object::Create("AchievementManager")->AddComponent<Cs_AchievementManager>();
    });
    world_.LoadSceneNow("AchievementNext");
    world_.Step();
    EXPECT_TRUE(log_.Has("A singleton already exists! Destroying new one."));
    EXPECT_EQ(Cs_AchievementManager::_instance, first);
    EXPECT_EQ(world_.FindObjectsOfType<Cs_AchievementManager>(true).size(), 1u);
}

}  // namespace
