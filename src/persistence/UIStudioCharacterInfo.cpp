/*
 * Turns a tap on a saved character into a copy made by the studio's model. The click sound plays
 * first, even for a tap that is then refused; a slot without a character or a missing model ends
 * in a warning.
 */
#include "persistence/UIStudioCharacterInfo.h"

#include <string>

#include "app/Sound_EffectManager.h"
#include "character/SpriteManager.h"
#include "engine/Log.h"
#include "persistence/SpriteData.h"
#include "persistence/UIStudioCharacterList.h"

void UIStudioCharacterInfo::SetClick() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
    // The number is checked first, so the save state is looked up for valid slots only.
    if (!SpriteData::IsSlotNumber(iSlotIndex) || SpriteData::GetCharacterSaveSlot(iSlotIndex) != 1) {
        engine::Log::Warning("Studio copy of save slot " + std::to_string(iSlotIndex) +
                             " asked for, but it holds no character; ignored");
        return;
    }
    UIStudioCharacterList* list = _studioCharacterList.Get();
    SpriteManager* model = list ? list->Model() : SpriteManager::_incetance;
    if (!model) {
        engine::Log::Warning("Studio copy of save slot " + std::to_string(iSlotIndex) +
                             " asked for, but there is no character model; ignored");
        return;
    }
    model->SetCharacterCopy_BasicStudio(iSlotIndex);
}
