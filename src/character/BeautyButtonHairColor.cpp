/*
 * Stores the tapped hair colour in the number all chips share and repaints both hair categories.
 * Each chip compares itself with that number on every late update, so a tap need not clear the
 * other chips' marks.
 */
#include "character/BeautyButtonHairColor.h"

#include "app/Sound_EffectManager.h"
#include "app/UndoManager.h"
#include "character/SpriteManager.h"

void BeautyButtonHairColor::SetClick() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase02();
    // Opened before the colour changes, so the change falls inside the step, which closes on
    // either way out.
    EditorStep step;
    SpriteManager::m_iCurrentHairColor = static_cast<int>(_colorType) + 1;
    SpriteManager* model = _spriteManager.Get() ? _spriteManager.Get() : SpriteManager::_incetance;
    if (!model) return;
    // The painters run for item 0 too: the layer stays hidden and, without back
    // hair, the outline goes under everything.
    for (PartsType hair : {PartsType::FRONT_HAIR, PartsType::BACK_HAIR}) model->RepaintBaseCategory(hair);
}

bool BeautyButtonHairColor::IsCurrentColor() const {
    return SpriteManager::m_iCurrentHairColor == static_cast<int>(_colorType) + 1;
}

void BeautyButtonHairColor::ShowSelection() {
    if (engine::Object* mark = g_ButtonSelect.Get()) mark->SetActive(IsCurrentColor());
}

void BeautyButtonHairColor::OnEnabled() {
    ShowSelection();
}

void BeautyButtonHairColor::OnLateUpdate() {
    ShowSelection();
}
