/*
 * Tests two game services: the desktop one, which keeps achievements and scores in a SQLite file
 * and draws its own screens, and the scripted fake. Both answer a sign-in through a callback that
 * runs later, so the tests step a World to let answers arrive. The desktop tests share a fixture
 * with a temporary folder, a database path and a world. The fake can fail a sign-in or hold its
 * answer back until told to finish.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/SqliteStore.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "platform/DesktopGameService.h"
#include "platform/FakeGameService.h"

namespace {

namespace fs = std::filesystem;

class DesktopGameServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // database.
        dir = fs::temp_directory_path() / ("velumi_gs_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        path = (dir / "velumi.db").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Steps frames until the condition holds or two seconds have passed.
    template <class Fn>
    bool StepUntil(Fn fn) {
        // The sleep gives work outside the frame loop time to finish, and the step after it lets
        // the main thread take the answer.
        for (int i = 0; i < 200 && !fn(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            world.Step();
        }
        // Asked once more, so a condition met by the very last step still counts.
        return fn();
    }
    engine::World world;
    fs::path dir;
    std::string path;
};

TEST_F(DesktopGameServiceTest, SignsInAsTheDesktopUserLaterOnTheMainThread) {
    DesktopGameService service(path);
    bool answered = false;
    std::string name;
    service.SignIn([&](bool ok, const std::string& n) {
        answered = ok;
        name = n;
    });
    // No frame has run since the request, so neither the state nor the callback may have changed
    // yet.
    EXPECT_FALSE(service.IsSignedIn());
    EXPECT_FALSE(answered);
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    EXPECT_TRUE(service.IsSignedIn());
    EXPECT_EQ(name, DesktopGameService::DesktopUserName());
    EXPECT_FALSE(name.empty());
}

TEST_F(DesktopGameServiceTest, KeepsProgressAndScoresInTablesOfTheirOwn) {
    {
        // The block closes the store and the service before the file is opened again, so the
        // values read below come from disk. Both have the same database open at once here.
        engine::SqliteStore store(path);
        store.SetInt("BGM_CHK", 1);
        DesktopGameService service(path);
        service.ReportProgress("ach_first_save", 40);
        service.ReportProgress("ach_first_save", 100);
        service.ReportProgress("ach_first_save", 20);  // never goes back
        service.ReportScore("board_points", 300);
        service.ReportScore("board_points", 900);
        service.ReportScore("board_points", 500);
    }
    DesktopGameService reopened(path);
    auto achievements = reopened.Achievements();
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(achievements[0].id, "ach_first_save");
    EXPECT_DOUBLE_EQ(achievements[0].value, 100);
    // Scores are all kept and come back highest first: of 300, 900 and 500, a limit of 2 gives 900
    // and 500. Progress instead keeps one value per id, its highest, so 40, 100, 20 leaves 100.
    auto best = reopened.BestScores("board_points", 2);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_DOUBLE_EQ(best[0].value, 900);
    EXPECT_DOUBLE_EQ(best[1].value, 500);

    // The key table holds only the game's own key.
    engine::SqliteStore store(path);
    std::vector<std::string> keys;
    store.ForEach([&](std::string_view key, const auto&) { keys.emplace_back(key); });
    EXPECT_EQ(keys, std::vector<std::string>{"BGM_CHK"});
}

TEST_F(DesktopGameServiceTest, DrawsItsScreensAndClosesThem) {
    DesktopGameService service("");
    service.ReportProgress("ach_studio", 100);
    service.ReportScore("board_points", 1234);
    service.ShowAchievements();
    engine::Object* screen = DesktopGameService::OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Find("Panel/Title")->GetComponent<engine::TextLabel>()->text, "Achievements");
    EXPECT_NE(screen->Find("Panel/Row_01")->GetComponent<engine::TextLabel>()->text.find("ach_studio  100%"),
              std::string::npos);

    service.ShowLeaderboard();  // replaces the achievements screen
    // Gives the replaced screen a frame to go away before the open one is looked up.
    world.Step();
    screen = DesktopGameService::OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Find("Panel/Title")->GetComponent<engine::TextLabel>()->text, "Leaderboard");
    // A board's id takes a row of its own, with its scores in the rows below.
    EXPECT_EQ(screen->Find("Panel/Row_01")->GetComponent<engine::TextLabel>()->text, "board_points");
    EXPECT_NE(screen->Find("Panel/Row_02")->GetComponent<engine::TextLabel>()->text.find("1234"),
              std::string::npos);

    screen->Find("Panel/Close")->GetComponent<engine::Button>()->Press();
    world.Step();
    EXPECT_EQ(DesktopGameService::OpenScreen(), nullptr);
}

TEST(FakeGameServiceTest, AnswersOnTheNextFrameAsScripted) {
    engine::World world;
    FakeGameService fake;
    fake.signInSucceeds = false;
    std::string reason;
    // Starts as true so that the failed answer is visible as a change; the empty reason shows that
    // no callback has run.
    bool ok = true;
    fake.SignIn([&](bool success, const std::string& r) {
        ok = success;
        reason = r;
    });
    EXPECT_TRUE(reason.empty());
    world.Step();
    EXPECT_FALSE(ok);
    EXPECT_EQ(reason, "Authentication failed.");
    EXPECT_FALSE(fake.IsSignedIn());

    fake.signInSucceeds = true;
    // While held, a frame passes without an answer. FinishSignIn then runs the callback within the
    // call, so no further step is needed before the checks.
    fake.holdSignIn = true;
    fake.SignIn([&](bool success, const std::string& r) {
        ok = success;
        reason = r;
    });
    world.Step();
    EXPECT_FALSE(fake.IsSignedIn());
    ASSERT_TRUE(fake.FinishSignIn());
    EXPECT_TRUE(ok);
    EXPECT_EQ(reason, "Player");
    EXPECT_TRUE(fake.IsSignedIn());
}

}  // namespace
