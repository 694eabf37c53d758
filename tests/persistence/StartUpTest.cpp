#include <gtest/gtest.h>

#include <optional>

#include "StoreFixture.h"
#include "app/Global.h"
#include "app/IntroManager.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"

namespace {

using engine::Object;

class StartUp : public StoreTest {
protected:
    // The intro as laid out: both start objects hidden; Global wired before it
    // is created, as a scene build does.
    Global* MakeIntro(bool wired) {
        Object* intro = Object::Create("IntroManager");
        intro_ = intro->AddComponent<IntroManager>();
        for (const char* name : {"GameStart", "GameStartLabel"}) {
            Object* shown = Object::Create(name);
            shown->SetActive(false);
            intro_->g_GameStart.emplace_back(shown);
        }
        Object* global = Object::Create("g_Global");
        global->SetActive(false);
        Global* component = global->AddComponent<Global>();
        if (wired) component->_introManager = intro_;
        global->SetActive(true);
        return component;
    }
    bool StartShown() const {
        return intro_->g_GameStart[0]->ActiveSelf() && intro_->g_GameStart[1]->ActiveSelf();
    }

    engine::World world_;
    IntroManager* intro_ = nullptr;
};

TEST_F(StartUp, TheStartButtonShowsOneAndAHalfSecondsAfterTheSlotsAreIn) {
    MakeIntro(true);
    EXPECT_EQ(SpriteData::GetNameData(40), "Name");  // loaded before the timer is armed
    EXPECT_FALSE(StartShown());
    std::optional<double> shownAt;
    for (int frame = 0; frame < 120 && !shownAt; ++frame) {
        world_.Step();
        if (StartShown()) shownAt = engine::Time::time();
    }
    ASSERT_TRUE(shownAt.has_value());
    EXPECT_GE(*shownAt, 1.5 - 1e-9);
    EXPECT_LT(*shownAt, 1.5 + engine::World::kFixedStep);
}

TEST_F(StartUp, WithoutItsIntroControllerTheStartButtonNeverShows) {
    MakeIntro(false);
    for (int frame = 0; frame < 120; ++frame) world_.Step();
    EXPECT_FALSE(intro_->g_GameStart[0]->ActiveSelf());
    EXPECT_FALSE(intro_->g_GameStart[1]->ActiveSelf());
    EXPECT_EQ(Global::NEW_PLAYER_01(), 1);
}

TEST_F(StartUp, AFirstStartWritesItsFortySlotsInOneTransaction) {
    Global::PrepareSavedData();
    EXPECT_EQ(Store().CommitCount(), 1);
    EXPECT_EQ(Global::NEW_PLAYER_01(), 1);
    EXPECT_EQ(Global::NEW_PLAYER_02(), 1);
    EXPECT_EQ(SpriteData::GetTempNameData(40), "Name");

    // Later starts find both flags and write nothing.
    Global::PrepareSavedData();
    EXPECT_EQ(Store().CommitCount(), 1);
}

// A store whose first-run flag lost its guard entry while the player had
// saved characters: the flag reads 0, but the saved slots must survive.
TEST_F(StartUp, ADamagedFirstRunFlagKeepsFullSlots) {
    Global::PrepareSavedData();
    SpriteData::SetNameData(4, "Hana");
    SpriteData::SetPartsData(4, "0,2,3,1,1,0,12,7,30,0,0,0,0,0,0,9");
    SpriteData::SetCharacterSaveSlot(4, 1);
    SpriteData::SetNameData(5, "typed on an empty slot");
    Store().DeleteKey("NEW_PLAYER_01_encryption_check");

    engine::LogCapture log;
    Global::PrepareSavedData();
    EXPECT_EQ(SpriteData::GetNameData(4), "Hana");
    EXPECT_EQ(SpriteData::GetPartsData(4), "0,2,3,1,1,0,12,7,30,0,0,0,0,0,0,9");
    EXPECT_EQ(SpriteData::GetCharacterSaveSlot(4), 1);
    EXPECT_EQ(SpriteData::GetNameData(5), "Name");  // not full: set up again
    EXPECT_EQ(Global::NEW_PLAYER_01(), 1);
    EXPECT_EQ(log.Count("First-run set-up found save slot 4 full; keeping it"), 1);
}

}  // namespace
