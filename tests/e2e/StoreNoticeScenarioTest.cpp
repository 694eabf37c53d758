// A store file the game may read but not write, played through the binary:
// the saves in it are shown and the player is told this session is not kept.

#include <gtest/gtest.h>

#include <string>

#include "ScenarioTest.h"
#include "support/WithoutWriteRights.h"

using e2e::Outcome;
namespace fs = std::filesystem;

namespace {

class StoreNoticeScenario : public e2e::ScenarioTest {};

}  // namespace

TEST_F(StoreNoticeScenario, AReadOnlyStoreShowsItsSavesAndTheNoticeOnce) {
    Outcome first = PlayFromIntro("store {dir}/velumi.db\nstart\nset plain CHAR_SAVE_NAME_01 Mina\n");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    // The run below writes these afresh as another user.
    fs::remove(File("script.txt"));
    fs::remove(File("stderr.txt"));

    const std::string problem = WithoutWriteRights(dir, false, [&]() -> std::string {
        Outcome run = PlayFromIntro(R"(store {dir}/velumi.db
start
frames 1
expect g_StoreNoticePopup shown
dump store
tap g_StoreNoticePopup/Panel/HideStoreNoticePopup
expect g_StoreNoticePopup hidden
set plain CHAR_SAVE_NAME_02 Hana
frames 5
expect g_StoreNoticePopup hidden
dump store
)");
        if (run.exitCode != 0) return "exit " + std::to_string(run.exitCode) + ": " + run.errors;
        if (run.dumps.size() != 2) return "expected two dumps: " + run.errors;
        if (run.dumps[0]["CHAR_SAVE_NAME_01"] != "Mina") return "the saved name is not shown";
        if (run.dumps[1]["CHAR_SAVE_NAME_02"] != "Hana") return "this run's change was lost";
        if (run.errors.find("cannot be written") == std::string::npos) return "no log line: " + run.errors;
        return {};
    });
    EXPECT_EQ(problem, "");

    Outcome after = PlayFromIntro(
        "store {dir}/velumi.db\nstart\nframes 1\nexpect g_StoreNoticePopup hidden\ndump store\n");
    ASSERT_EQ(after.exitCode, 0) << after.errors;
    ASSERT_EQ(after.dumps.size(), 1u);
    EXPECT_EQ(after.dumps[0]["CHAR_SAVE_NAME_01"], "Mina");
    EXPECT_EQ(after.dumps[0]["CHAR_SAVE_NAME_02"], "Name") << "the read-only run wrote the file";
}
