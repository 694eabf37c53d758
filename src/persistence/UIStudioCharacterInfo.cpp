#include "persistence/UIStudioCharacterInfo.h"

#include <string>

#include "app/Sound_EffectManager.h"
#include "engine/Log.h"
#include "persistence/SpriteData.h"
#include "persistence/UIStudioCharacterList.h"

void UIStudioCharacterInfo::SetClick() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
    if (!SpriteData::IsSlotNumber(iSlotIndex) || SpriteData::GetCharacterSaveSlot(iSlotIndex) != 1) {
        engine::Log::Warning("Studio copy of save slot " + std::to_string(iSlotIndex) +
                             " asked for, but it holds no character; ignored");
        return;
    }
    // The basic studio's board takes the copy once it is built; until then
    // the request is only noted.
    engine::Log::Info("Studio copy of save slot " + std::to_string(iSlotIndex) +
                      " asked for; the basic studio board is not built yet");
}
