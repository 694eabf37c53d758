/*
 * Runs the real game scene on an in-memory store whose reason text the test controls, and checks
 * when the store notice opens and closes. StartScene puts the store in place before the scene
 * loads, then steps once so that the scene can react to it. The store pointer stays in the
 * fixture, so a test can also change the reason while the scene runs. The tests then close the
 * notice by its button or the back key and check what else that press touched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/UIManager.h"
#include "engine/Button.h"
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "scenes/GameScene.h"

using engine::Object;

namespace {

// A memory store that says why it does not write, as the SQLite store does
// when its file is read-only or a write failed.
class ReasonStore : public engine::MemoryStore {
public:
    std::string reason;
    std::string MemoryOnlyReason() const override { return reason; }
};

// The real game scene on a store that writes or not as the test says.
struct StoreNotice : ::testing::Test {
    engine::World world;
    ReasonStore* store = nullptr;
    UIManager* ui = nullptr;

    void StartScene(const std::string& reason) {
        auto owned = std::make_unique<ReasonStore>();
        owned->reason = reason;
        store = owned.get();
        // The store is handed over here; the raw pointer kept in store is good only while this one
        // lives.
        engine::KeyValueStore::SetCurrent(std::move(owned));
        // The flag is static and outlives a world, so a notice from an earlier test would keep
        // this one quiet.
        UIManager::m_bStoreNoticeShown = false;
        SpriteData::SetDefaultAllSlots();
        SpriteData::LoadAllSlots();
        GameScene::Register();
        world.LoadSceneNow(GameScene::kName);
        world.Step();
        ui = UIManager::_uiManager;
        ASSERT_TRUE(ui);
    }
    void TearDown() override { world.Shutdown(); }

    bool NoticeShown() const { return ui->g_StoreNoticePopup.Get()->ActiveSelf(); }
    void PressOk() {
        Object* ok = ui->g_StoreNoticePopup.Get()->Find("Panel/HideStoreNoticePopup");
        ASSERT_TRUE(ok);
        ok->GetComponent<engine::Button>()->Press();
    }
    // One full press: a step with the key down, then one with it up, so that a later call counts
    // as a new press.
    void Back() {
        world.SetBackKey(true);
        world.Step();
        world.SetBackKey(false);
        world.Step();
    }
};

}  // namespace

TEST_F(StoreNotice, AMemoryOnlyStoreShowsTheNoticeOnceAtTheStartAndOkClosesIt) {
    StartScene("the store file cannot be written");
    EXPECT_TRUE(NoticeShown());
    PressOk();
    EXPECT_FALSE(NoticeShown());
    for (int i = 0; i < 5; ++i) world.Step();
    EXPECT_FALSE(NoticeShown()) << "the notice is shown once a run";

    // The scene built again in the same run (the intro and back) stays quiet.
    world.LoadSceneNow(GameScene::kName);
    world.Step();
    // The loaded scene has its own manager, so the pointer is fetched again.
    ui = UIManager::_uiManager;
    EXPECT_FALSE(NoticeShown());
}

TEST_F(StoreNotice, AWriteThatFailsLaterShowsItThenAndTheBackKeyClosesItBeforeAnythingElse) {
    StartScene("");
    // An open option panel gives the back key something else it could close by mistake.
    UIManager::Show(ui->g_uiOption, true);
    world.Step();
    EXPECT_FALSE(NoticeShown());
    store->reason = "a write failed: disk is full";
    world.Step();
    EXPECT_TRUE(NoticeShown());
    Back();
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(UIManager::Shown(ui->g_uiOption)) << "one press closes only the notice";
    EXPECT_FALSE(UIManager::Shown(ui->g_GameExitPopup));
}

TEST_F(StoreNotice, AStoreThatWritesNeverShowsIt) {
    StartScene("");
    for (int i = 0; i < 10; ++i) world.Step();
    Back();
    EXPECT_FALSE(NoticeShown());
    EXPECT_TRUE(UIManager::Shown(ui->g_GameExitPopup)) << "the back key opens the quit popup as before";
}
