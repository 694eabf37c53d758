#include "app/ScenarioDumps.h"

#include <nlohmann/json.hpp>

#include "character/SpriteManager.h"
#include "engine/ScriptRunner.h"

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

}  // namespace

void RegisterGameDumps(engine::ScriptRunner& runner) {
    runner.AddDump("state", CurrentState);
    // TODO: `slots`, the 41 saved characters as arrays of SpriteData, once the
    // save slots are in.
}
