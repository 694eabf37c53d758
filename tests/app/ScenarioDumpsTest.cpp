#include "app/ScenarioDumps.h"

#include <sstream>

#include <gtest/gtest.h>

#include "character/SpriteManager.h"
#include "engine/ScriptRunner.h"
#include "engine/World.h"

using nlohmann::json;

TEST(ScenarioDumps, StateReadsTheCurrentCharacterAndTheLiveModel) {
    engine::World world;
    engine::ScriptRunner runner;
    std::ostringstream out;
    runner.out = &out;
    RegisterGameDumps(runner);

    // Class-wide fields outlive the test: put them back for the tests after it.
    const int hairColor = SpriteManager::m_iCurrentHairColor;
    const std::vector<int> accParts = SpriteManager::lst_iCurrentAccPartsIndex;
    SpriteManager::m_iCurrentHairColor = 5;
    SpriteManager::lst_iCurrentAccPartsIndex = {3, 9};
    SpriteManager::_incetance = nullptr;
    std::string error;
    ASSERT_TRUE(runner.Run("dump state\n", error)) << error;

    auto* manager = engine::Object::Create("SpriteManager")->AddComponent<SpriteManager>();
    manager->iClothTopDepthState = 1;
    manager->e_GameScene = SpriteManager::STUDIO_SPECIAL;
    SpriteManager::_incetance = manager;
    ASSERT_TRUE(runner.Run("dump state\n", error)) << error;
    SpriteManager::_incetance = nullptr;
    SpriteManager::m_iCurrentHairColor = hairColor;
    SpriteManager::lst_iCurrentAccPartsIndex = accParts;

    std::istringstream lines(out.str());
    std::string before, after;
    std::getline(lines, before);
    std::getline(lines, after);
    json withoutModel = json::parse(before);
    EXPECT_EQ(withoutModel["m_iCurrentHairColor"], 5);
    EXPECT_EQ(withoutModel["lst_iCurrentAccPartsIndex"], json::array({3, 9}));
    EXPECT_EQ(withoutModel["m_iCurrentBasePartsIndex"].size(), SpriteManager::m_iCurrentBasePartsIndex.size());
    EXPECT_TRUE(withoutModel["iClothTopDepthState"].is_null());
    EXPECT_TRUE(withoutModel["e_GameScene"].is_null());
    for (const char* field : {"lst_iCurrentEtcPartsIndex", "m_iCurrentLensColor", "m_iCurrentLensSelectNum",
                              "m_iCurrentTextColor"})
        EXPECT_TRUE(withoutModel.contains(field)) << field;

    json withModel = json::parse(after);
    EXPECT_EQ(withModel["iClothTopDepthState"], 1);
    EXPECT_EQ(withModel["e_GameScene"], 2);
}
