/*
 * Checks the JSON that the script commands "dump state" and "dump slots" write to the runner's
 * stream. Both tests plant recognisable values in static fields, run the command and parse the
 * captured text. The state dump also reads fields of the live model through
 * SpriteManager::_incetance, so it runs once without a model and once with one.
 */
#include "app/ScenarioDumps.h"

#include <sstream>

#include <gtest/gtest.h>

#include "character/SpriteManager.h"
#include "engine/ScriptRunner.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"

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
    // With no model the dump must still succeed: the model's own fields stay in the JSON as null,
    // while the static fields keep their values.
    SpriteManager::_incetance = nullptr;
    std::string error;
    ASSERT_TRUE(runner.Run("dump state\n", error)) << error;

    auto* manager = engine::Object::Create("SpriteManager")->AddComponent<SpriteManager>();
    manager->iClothTopDepthState = 1;
    manager->e_GameScene = SpriteManager::STUDIO_SPECIAL;
    SpriteManager::_incetance = manager;
    ASSERT_TRUE(runner.Run("dump state\n", error)) << error;
    // Cleared before the test ends, since the manager belongs to the local world and the static
    // pointer would otherwise outlive it.
    SpriteManager::_incetance = nullptr;
    SpriteManager::m_iCurrentHairColor = hairColor;
    SpriteManager::lst_iCurrentAccPartsIndex = accParts;

    std::istringstream lines(out.str());
    std::string before, after;
    // A dump takes exactly one line, so the first line is the run without a model and the second
    // the run with it.
    std::getline(lines, before);
    std::getline(lines, after);
    json withoutModel = json::parse(before);
    EXPECT_EQ(withoutModel["m_iCurrentHairColor"], 5);
    EXPECT_EQ(withoutModel["lst_iCurrentAccPartsIndex"], json::array({3, 9}));
    EXPECT_EQ(withoutModel["m_iCurrentBasePartsIndex"].size(),
              SpriteManager::m_iCurrentBasePartsIndex.size());
    EXPECT_TRUE(withoutModel["iClothTopDepthState"].is_null());
    EXPECT_TRUE(withoutModel["e_GameScene"].is_null());
    for (const char* field : {"lst_iCurrentEtcPartsIndex", "m_iCurrentLensColor", "m_iCurrentLensSelectNum",
                              "m_iCurrentTextColor"})
        EXPECT_TRUE(withoutModel.contains(field)) << field;

    json withModel = json::parse(after);
    EXPECT_EQ(withModel["iClothTopDepthState"], 1);
    // The enum is written as its number, so STUDIO_SPECIAL appears as 2 and reordering the enum
    // would change the dump.
    EXPECT_EQ(withModel["e_GameScene"], 2);
}

TEST(ScenarioDumps, SlotsHoldEveryArrayIndexedBySlotNumber) {
    engine::World world;
    engine::ScriptRunner runner;
    std::ostringstream out;
    runner.out = &out;
    RegisterGameDumps(runner);

    const std::string name = SpriteData::m_CharSaveName[40];
    const int32_t depth = SpriteData::m_PartsSave_TopDepth[1];
    // Slot 40 is the last one, so a dump that stopped an element early or shifted by one would
    // miss this name.
    SpriteData::m_CharSaveName[40] = "Last";
    SpriteData::m_PartsSave_TopDepth[1] = 1;
    std::string error;
    ASSERT_TRUE(runner.Run("dump slots\n", error)) << error;
    SpriteData::m_CharSaveName[40] = name;
    SpriteData::m_PartsSave_TopDepth[1] = depth;

    json slots = json::parse(out.str());
    // The arrays have 41 elements, indices 0 to 40, so slot n is found at index n without
    // subtracting one.
    for (const char* field :
         {"m_CharSaveName", "m_iCharacterSaveSlot", "m_PartsBaseSave", "m_PartsAccSave", "m_PartsEtcSave",
          "m_PartsSave_LensColor", "m_PartsSave_HairColor", "m_PartsSave_TopDepth"})
        EXPECT_EQ(slots[field].size(), 41u) << field;
    EXPECT_EQ(slots["m_CharSaveName"][40], "Last");
    EXPECT_EQ(slots["m_PartsSave_TopDepth"][1], 1);
}
