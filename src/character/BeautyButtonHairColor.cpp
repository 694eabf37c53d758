#include "character/BeautyButtonHairColor.h"

#include "app/Sound_EffectManager.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"

void BeautyButtonHairColor::SetClick() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase02();
    SpriteManager::m_iCurrentHairColor = static_cast<int>(_colorType) + 1;
    SpriteManager* model = _spriteManager.Get() ? _spriteManager.Get() : SpriteManager::_incetance;
    SpriteInfo* info = model ? model->Painter() : nullptr;
    if (!info) return;
    // The painters run for item 0 too: the layer stays hidden and, without back
    // hair, the outline goes under everything.
    const auto& current = SpriteManager::m_iCurrentBasePartsIndex;
    int colour = SpriteManager::m_iCurrentHairColor;
    info->GetSprite_FrontHair(current[6], colour, model->sprite_FrontHair.Get());
    info->GetSprite_FrontHairOutLine(current[6], colour, model->sprite_FrontHair_OutLIne.Get());
    info->GetSprite_BackHair(current[7], colour, model->sprite_BackHair.Get(),
                             model->sprite_FrontHair_OutLIne.Get());
}
