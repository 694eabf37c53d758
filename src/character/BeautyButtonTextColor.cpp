/*
 * Stores the tapped chip's colour number, COLOR_03 giving 3, then calls the model's SetTextColor;
 * without a model the number is still stored.
 */
#include "character/BeautyButtonTextColor.h"

#include "app/Sound_EffectManager.h"
#include "character/SpriteManager.h"

void BeautyButtonTextColor::SetClick() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase02();
    SpriteManager::m_iCurrentTextColor = static_cast<int>(_colorType) + 1;
    SpriteManager* model = _spriteManager.Get() ? _spriteManager.Get() : SpriteManager::_incetance;
    if (model) model->SetTextColor();
}
