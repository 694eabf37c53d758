/*
 * Writes the tapped colour to the lens or lenses chosen by the shared selection, then repaints
 * from the worn lens and eye line. The marks are worked out again on every late update from the
 * same shared numbers.
 */
#include "character/BeautyButtonLensColor.h"

#include "app/Sound_EffectManager.h"
#include "app/UndoManager.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"

void BeautyButtonLensColor::SetClick() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase02();
    EditorStep step;
    int select = SpriteManager::m_iCurrentLensSelectNum;
    int colour = static_cast<int>(_colorType) + 1;
    // With colours {3, 5} and COLOR_08 tapped, selection 0 gives {8, 8}, 1 gives {8, 5} and 2
    // gives {3, 8}.
    if (select == 0 || select == 1) SpriteManager::m_iCurrentLensColor[0] = colour;
    if (select == 0 || select == 2) SpriteManager::m_iCurrentLensColor[1] = colour;
    SpriteManager* model = _spriteManager.Get() ? _spriteManager.Get() : SpriteManager::_incetance;
    SpriteInfo* info = model ? model->Painter() : nullptr;
    // Without a painter the new colours stay stored and only the repaint is skipped.
    if (!info) return;
    const auto& current = SpriteManager::m_iCurrentBasePartsIndex;
    info->GetSprite_Lens(current[PartsIndex(PartsType::LENS)], SpriteManager::m_iCurrentLensColor,
                         {model->sprite_Lens[0].Get(), model->sprite_Lens[1].Get()}, select,
                         current[PartsIndex(PartsType::EYELINE)]);
}

bool BeautyButtonLensColor::IsCurrentColor() const {
    const int colour = static_cast<int>(_colorType) + 1;
    const auto& lens = SpriteManager::m_iCurrentLensColor;
    // With colours {3, 5}, selection 1 marks only COLOR_03, while selection 0 marks COLOR_03 and
    // COLOR_05.
    switch (SpriteManager::m_iCurrentLensSelectNum) {
        case 1:
            return lens[0] == colour;
        case 2:
            return lens[1] == colour;
        default:
            // The tap changes both lenses; both colours are the ones it replaces.
            return lens[0] == colour || lens[1] == colour;
    }
}

void BeautyButtonLensColor::ShowSelection() {
    if (engine::Object* mark = g_ButtonSelect.Get()) mark->SetActive(IsCurrentColor());
}

void BeautyButtonLensColor::OnEnabled() {
    ShowSelection();
}

void BeautyButtonLensColor::OnLateUpdate() {
    ShowSelection();
}
