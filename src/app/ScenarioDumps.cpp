#include "app/ScenarioDumps.h"

#include <nlohmann/json.hpp>

#include "character/SpriteManager.h"
#include "engine/ScriptRunner.h"
#include "persistence/SpriteData.h"

namespace {

using nlohmann::json;

json CurrentState() {
    json state;
    state["m_iCurrentBasePartsIndex"] = SpriteManager::m_iCurrentBasePartsIndex;
    state["lst_iCurrentAccPartsIndex"] = SpriteManager::lst_iCurrentAccPartsIndex;
    state["lst_iCurrentEtcPartsIndex"] = SpriteManager::lst_iCurrentEtcPartsIndex;
    state["m_iCurrentHairColor"] = SpriteManager::m_iCurrentHairColor;
    state["m_iCurrentLensColor"] = SpriteManager::m_iCurrentLensColor;
    state["m_iCurrentLensSelectNum"] = SpriteManager::m_iCurrentLensSelectNum;
    state["m_iCurrentTextColor"] = SpriteManager::m_iCurrentTextColor;
    // The depth and the scene belong to the live character model; before it
    // exists (or after it is gone) there is nothing to read.
    if (const SpriteManager* manager = SpriteManager::_incetance) {
        state["iClothTopDepthState"] = manager->iClothTopDepthState;
        state["e_GameScene"] = static_cast<int>(manager->e_GameScene);
    } else {
        state["iClothTopDepthState"] = nullptr;
        state["e_GameScene"] = nullptr;
    }
    return state;
}

// The arrays as the screens read them, entry 0 (unused) included, so that a
// slot number indexes the JSON arrays directly.
json Slots() {
    json slots;
    slots["m_CharSaveName"] = SpriteData::m_CharSaveName;
    slots["m_iCharacterSaveSlot"] = SpriteData::m_iCharacterSaveSlot;
    slots["m_PartsBaseSave"] = SpriteData::m_PartsBaseSave;
    slots["m_PartsAccSave"] = SpriteData::m_PartsAccSave;
    slots["m_PartsEtcSave"] = SpriteData::m_PartsEtcSave;
    slots["m_PartsSave_LensColor"] = SpriteData::m_PartsSave_LensColor;
    slots["m_PartsSave_HairColor"] = SpriteData::m_PartsSave_HairColor;
    slots["m_PartsSave_TopDepth"] = SpriteData::m_PartsSave_TopDepth;
    return slots;
}

}  // namespace

void RegisterGameDumps(engine::ScriptRunner& runner) {
    runner.AddDump("state", CurrentState);
    runner.AddDump("slots", Slots);
}
