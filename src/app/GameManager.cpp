#include "app/GameManager.h"

#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "character/eyeLineAnimation.h"
#include "engine/World.h"

SpriteManager* GameManager::Model() const {
    SpriteManager* m = _spriteManager.Get();
    return m ? m : SpriteManager::_incetance;
}

void GameManager::OnCreated() {
    engine::World& world = engine::World::Current();
    world.multiTouchEnabled = true;
    world.vSyncCount = 0;
    world.targetFrameRate = 45;
    world.screenNeverSleeps = true;
}

void GameManager::OnUpdate() {
    if (engine::Input::PointerWentDown()) {
        engine::Vec2 p = engine::Input::PointerPosition();
        pos = {p.x, p.y, 0};
    }

    fCurrentTime_EyeAnim += engine::Time::deltaTime();
    SpriteManager* model = Model();
    if (!model || fCurrentTime_EyeAnim - fLastTime_EyeAnim < kBlinkInterval) return;
    switch (model->e_GameScene) {
        case SpriteManager::NORMAL:
            fLastTime_EyeAnim = fCurrentTime_EyeAnim;
            if (CharacterImage* main = model->_mainCharacterImage.Get())
                if (eyeLineAnimation* blink = main->_eyeLineAniamtion.Get()) blink->ShowAnim();
            break;
        case SpriteManager::STUDIO_BASIC:
            fLastTime_EyeAnim = fCurrentTime_EyeAnim;
            SetEyeAnimation_StudioBasic();
            break;
        case SpriteManager::STUDIO_SPECIAL:
            // The special studio's frames blink once the frames are built.
            fLastTime_EyeAnim = fCurrentTime_EyeAnim;
            break;
    }
}

void GameManager::SetEyeAnimation_StudioBasic() {
    // A snapshot: a blink never adds or removes characters, but the list is class-wide.
    auto characters = SpriteManager::lst_CurrentCharacter_StudioBasic;
    for (auto& ref : characters)
        if (CharacterImage* c = ref.Get())
            if (eyeLineAnimation* blink = c->_eyeLineAniamtion.Get()) blink->ShowAnim();
}
