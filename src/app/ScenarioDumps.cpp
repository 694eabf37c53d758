#include "app/ScenarioDumps.h"

#include <nlohmann/json.hpp>

#include "app/BGM_Sound.h"
#include "app/Global.h"
#include "app/IntroManager.h"
#include "app/OptionManager.h"
#include "app/Sound_Effect.h"
#include "app/Sound_EffectManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "character/SpriteManager.h"
#include "engine/ScriptRunner.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "persistence/UserInfo.h"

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

// The language, the switches and what the music and effect players are set to.
json Options() {
    json o;
    o["SELECT_LANGUAGE"] = IntroManager::SELECT_LANGUAGE();
    o["m_iSelectLanguageIndex"] = UserInfo::m_iSelectLanguageIndex;
    o["m_szUserLanguage"] = UserInfo::m_szUserLanguage;
    o["BGM_CHK"] = Global::BGM_CHK();
    o["SFX_CHK"] = Global::SFX_CHK();
    o["BGM_INDEX"] = Global::BGM_INDEX();
    json music = nullptr;
    if (BGM_Sound* player = BGM_Sound::_instance; player && player->_audioSource) {
        const engine::AudioSource& source = *player->_audioSource;
        music = {{"clip", source.clip ? source.clip->Name() : ""},
                 {"volume", source.volume},
                 {"playing", source.IsPlaying()}};
    }
    o["music"] = music;
    json effects = json::array();
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager)
        for (const auto& ref : sound->_soundEffect)
            if (Sound_Effect* player = ref.Get(); player && player->_audioSource)
                effects.push_back(player->_audioSource->volume);
    o["effectVolumes"] = effects;
    json labels = json::array();
    if (engine::World::HasCurrent())
        if (auto* options = engine::World::Current().FindObjectOfType<OptionManager>(true)) {
            if (options->_ClipText) o["_ClipText"] = options->_ClipText->text;
            if (options->_languageDropDown) o["languageEntry"] = options->_languageDropDown->Value();
            for (const auto& ref : options->_localization_UITEXT)
                if (UI_Localization_UITEXT* l = ref.Get(); l && l->lbl_Text)
                    labels.push_back({{"name", l->ObjectName()},
                                      {"index", l->index},
                                      {"text", l->lbl_Text->text},
                                      {"font", l->lbl_Text->font},
                                      {"bold", l->lbl_Text->style == engine::TextStyle::Bold}});
        }
    o["labels"] = labels;
    return o;
}

}  // namespace

void RegisterGameDumps(engine::ScriptRunner& runner) {
    runner.AddDump("state", CurrentState);
    runner.AddDump("slots", Slots);
    runner.AddDump("options", Options);
}
