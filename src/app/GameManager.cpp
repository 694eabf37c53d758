#include "app/GameManager.h"

#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "character/eyeLineAnimation.h"
#include "engine/World.h"
#include "studio/DecoObject.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"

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
            fLastTime_EyeAnim = fCurrentTime_EyeAnim;
            SetEyeAnimation_StudioSpecial();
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

// ---- the studios: blinks and decoration loops ----

void GameManager::SetEyeAnimation_StudioSpecial() {
    int frameType = UIFrameManager::BlinkFrameType(UIFrameManager::m_iCurrentFrameCharIndex);
    SpriteManager* model = Model();
    UIFrameManager* frames = model ? model->_uiFrameManager.Get() : nullptr;
    UIFrameInfo* screen =
        frames && frameType > 0 ? frames->_uiFrameInfo[static_cast<size_t>(frameType)].Get() : nullptr;
    if (!screen) return;
    for (auto& ref : screen->g_CurrentCharacter)
        if (engine::Object* copy = ref.Get())
            if (auto* c = copy->GetComponent<CharacterImage>())
                if (eyeLineAnimation* blink = c->_eyeLineAniamtion.Get()) blink->ShowAnim();
}

void GameManager::PlayDecoAnimation() {
    StopDecoAnimation();
    cou_01 = StartRoutine(_playAnimation());
}

void GameManager::StopDecoAnimation() {
    if (cou_01.Valid()) StopRoutine(cou_01);
    cou_01 = {};
}

void GameManager::PlayDecoAnimation_UPDOWN() {
    StopDecoAnimation_UPDOWN();
    cou_02 = StartRoutine(_playAnimation_UPDOWN());
}

void GameManager::StopDecoAnimation_UPDOWN() {
    if (cou_02.Valid()) StopRoutine(cou_02);
    cou_02 = {};
}

engine::Routine GameManager::_playAnimation() {
    const double delay = kDecoFrameDelay;
    double cycle = 0;
    for (;;) {
        const auto& decos = SpriteManager::lst_CurrentBackDeco_StudioBasic;
        SpriteManager* model = SpriteManager::_incetance;
        for (size_t i = 0; i < decos.size(); ++i) {
            DecoObject* deco = decos[i].Get();
            if (!deco || deco->iDecoType != 2 || !model) continue;
            if (deco->iDecoIndex < 0 || deco->iDecoIndex >= static_cast<int>(model->c_HaveBackDeco.size()))
                continue;
            const auto& frames =
                model->c_HaveBackDeco[static_cast<size_t>(deco->iDecoIndex)].sprite_HaveBackDeco;
            StartRoutine(_decoAnim(frames, i, delay));
            cycle = delay * static_cast<double>(frames.size());
        }
        // The last animated decoration's cycle sets the pace; with none, the loop looks again next frame.
        co_await engine::Wait(cycle);
    }
}

engine::Routine GameManager::_decoAnim(std::vector<engine::SpriteRef> frames, size_t index, double delay) {
    if (SpriteManager::lst_CurrentBackDeco_StudioBasic.empty()) co_return;
    for (const engine::SpriteRef& frame : frames) {
        // The decoration now at this place is addressed: one removed meanwhile is no longer.
        const auto& decos = SpriteManager::lst_CurrentBackDeco_StudioBasic;
        if (index < decos.size())
            if (DecoObject* deco = decos[index].Get())
                if (engine::Picture* image = deco->sprite_Image.Get()) {
                    image->sprite = frame;
                    image->SetNativeSize();
                }
        co_await engine::Wait(delay);
    }
}

engine::Routine GameManager::_playAnimation_UPDOWN() {
    const double delay = kDecoBobDelay;
    double cycle = 0;
    for (;;) {
        const auto& decos = SpriteManager::lst_CurrentBackDeco_StudioBasic;
        for (size_t i = 0; i < decos.size(); ++i) {
            DecoObject* deco = decos[i].Get();
            if (!deco || deco->iDecoType != 1) continue;
            StartRoutine(_decoAnim_UPDOWN(deco->t_transform, deco->v3_originPos, i, delay));
            cycle = delay * 2;
        }
        co_await engine::Wait(cycle);
    }
}

engine::Routine GameManager::_decoAnim_UPDOWN(engine::Ref<engine::Object> t, engine::Vec3 home, size_t,
                                              double delay) {
    if (engine::Object* o = t.Get(); o && !SpriteManager::lst_CurrentBackDeco_StudioBasic.empty())
        o->localPosition = home;
    co_await engine::Wait(delay);
    if (engine::Object* o = t.Get(); o && !SpriteManager::lst_CurrentBackDeco_StudioBasic.empty())
        o->localPosition = home + engine::Vec3{0, -kDecoBobDepth, 0};
    co_await engine::Wait(delay);
}
