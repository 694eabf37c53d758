/*
 * Handles two small editor buttons whose state lives in the model: one moves the top's picture
 * between two layers, the other steps the lens selection. The lens pictures are switched in the
 * press itself, while the depth pictures are set again from the model on each late update.
 */
#include "app/UIButtonManager.h"

#include "app/Sound_EffectManager.h"
#include "app/UIManager.h"
#include "app/UndoManager.h"
#include "character/SpriteInfo.h"
#include "character/SpriteManager.h"

void UIButtonManager::SetClothTopDepth() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase02();
    // Lives until the function returns, so the changes below happen within its lifetime.
    EditorStep step;
    SpriteManager* model = _spriteManager.Get() ? _spriteManager.Get() : SpriteManager::_incetance;
    if (!model) return;
    engine::Picture* top = model->sprite_ClothTop.Get();
    // The state flips even when the skirt or pants picture is missing; then no layer moves.
    if (model->iClothTopDepthState != 0) {
        model->iClothTopDepthState = 0;
        if (engine::Picture* skirt = model->sprite_ClothSkirt.Get())
            SpriteInfo::MoveLayer(top, SpriteInfo::LayerIndex(skirt));
    } else {
        model->iClothTopDepthState = 1;
        if (engine::Picture* pants = model->sprite_ClothPants.Get())
            SpriteInfo::MoveLayer(top, SpriteInfo::LayerIndex(pants));
    }
}

void UIButtonManager::SetLensSelect() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase02();
    EditorStep step;
    UIManager* screens = _uiManager.Get() ? _uiManager.Get() : UIManager::_uiManager;
    if (screens)
        for (auto& image : screens->g_LensSelectButtonImage)
            if (engine::Object* o = image.Get()) o->SetActive(false);
    int& select = SpriteManager::m_iCurrentLensSelectNum;
    // Goes 0, 1, 2, 0; any other value also becomes 0, which keeps the index below within 0 to 2.
    select = select == 0 ? 1 : select == 1 ? 2 : 0;
    if (screens)
        if (engine::Object* o = screens->g_LensSelectButtonImage[static_cast<size_t>(select)].Get())
            o->SetActive(true);
}

void UIButtonManager::OnLateUpdate() {
    SpriteManager* model = _spriteManager.Get() ? _spriteManager.Get() : SpriteManager::_incetance;
    if (!model) return;
    // State 0 shows picture 0, any other state picture 1.
    const size_t shown = model->iClothTopDepthState != 0 ? 1 : 0;
    for (size_t i = 0; i < g_ClothTopDepthButtonImage.size(); ++i)
        if (engine::Object* image = g_ClothTopDepthButtonImage[i].Get()) image->SetActive(i == shown);
}
