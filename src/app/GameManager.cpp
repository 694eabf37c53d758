#include "app/GameManager.h"

#include "app/UIManager.h"
#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "character/eyeLineAnimation.h"
#include "effects/ObjectPool.h"
#include "engine/Picture.h"
#include "engine/World.h"
#include "studio/DecoObject.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"

namespace {

void Blink(CharacterImage* c) {
    if (c)
        if (eyeLineAnimation* blink = c->_eyeLineAniamtion.Get()) blink->ShowAnim();
}

}  // namespace

SpriteManager* GameManager::Model() const {
    SpriteManager* m = _spriteManager.Get();
    return m ? m : SpriteManager::_incetance;
}

void GameManager::OnCreated() {
    engine::World& world = engine::World::Current();
    // Multi-touch means nothing to a mouse; the desktop has one pointer, and
    // the flag only says what the game would ask of a phone.
    world.multiTouchEnabled = true;
    world.vSyncCount = 0;
    world.targetFrameRate = 45;
    world.screenNeverSleeps = true;
    UIManager* screens = _uiManager.Get() ? _uiManager.Get() : UIManager::_uiManager;
    if (screens) screens->SetTopUI();
}

void GameManager::OnUpdate() {
    if (engine::Input::PointerWentDown()) {
        engine::Vec2 p = engine::Input::PointerPosition();
        pos = {p.x, p.y, 0};
        // The pointer comes in screen pixels; the cursor goes where it is seen.
        engine::Vec2 at = engine::World::Current().ScreenToWorld(p);
        if (ObjectPool* pool = _poolBaseCursur.Get()) pool->ObjectMake({at.x, at.y, 0}, false);
    }

    fCurrentTime_EyeAnim += engine::Time::deltaTime();
    SpriteManager* model = Model();
    if (!model || fCurrentTime_EyeAnim - fLastTime_EyeAnim < kBlinkInterval) return;
    fLastTime_EyeAnim = fCurrentTime_EyeAnim;
    switch (model->e_GameScene) {
        case SpriteManager::NORMAL:
            Blink(model->_mainCharacterImage.Get());
            break;
        case SpriteManager::STUDIO_BASIC:
            SetEyeAnimation_StudioBasic();
            break;
        case SpriteManager::STUDIO_SPECIAL:
            SetEyeAnimation_StudioSpecial();
            break;
    }
}

void GameManager::SetEyeAnimation_StudioBasic() {
    // A snapshot: a blink never adds or removes characters, but the list is class-wide.
    auto characters = SpriteManager::lst_CurrentCharacter_StudioBasic;
    for (auto& ref : characters) Blink(ref.Get());
}

void GameManager::SetEyeAnimation_StudioSpecial() {
    int place = UIFrameManager::m_iCurrentFrameCharIndex;
    size_t kind = place < 200 ? 1 : place < 300 ? 2 : place < 400 ? 3 : 0;
    if (kind == 0) return;
    SpriteManager* model = Model();
    UIFrameManager* frames = model ? model->_uiFrameManager.Get() : nullptr;
    UIFrameInfo* frame = frames ? frames->_uiFrameInfo[kind].Get() : nullptr;
    if (!frame) return;
    for (auto& placed : frame->g_CurrentCharacter)
        if (engine::Object* o = placed.Get()) Blink(o->GetComponent<CharacterImage>());
}

// ---- decoration loops ----

void GameManager::PlayDecoAnimation() {
    StopRoutine(cou_01);
    cou_01 = StartRoutine(_playAnimation());
}

void GameManager::StopDecoAnimation() {
    StopRoutine(cou_01);
    cou_01 = {};
}

void GameManager::PlayDecoAnimation_UPDOWN() {
    StopRoutine(cou_02);
    cou_02 = StartRoutine(_playAnimation_UPDOWN());
}

void GameManager::StopDecoAnimation_UPDOWN() {
    StopRoutine(cou_02);
    cou_02 = {};
}

engine::Routine GameManager::_playAnimation() {
    const float delay = kDecoFrameDelay;
    float cycle = 0;
    for (;;) {
        auto decorations = SpriteManager::lst_CurrentBackDeco_StudioBasic;
        SpriteManager* model = SpriteManager::_incetance;
        for (size_t i = 0; i < decorations.size(); ++i) {
            DecoObject* deco = decorations[i].Get();
            if (!deco || deco->iDecoType != 2 || !model) continue;
            if (deco->iDecoIndex < 0 || deco->iDecoIndex >= static_cast<int>(model->c_HaveBackDeco.size()))
                continue;
            const auto& frames =
                model->c_HaveBackDeco[static_cast<size_t>(deco->iDecoIndex)].sprite_HaveBackDeco;
            StartRoutine(_decoAnim(frames, i, delay));
            cycle = delay * static_cast<float>(frames.size());
        }
        // With nothing to animate the wait is 0: the loop looks again next frame.
        co_await engine::Wait(cycle);
    }
}

engine::Routine GameManager::_decoAnim(std::vector<engine::SpriteRef> frames, size_t i, float delay) {
    if (SpriteManager::lst_CurrentBackDeco_StudioBasic.empty()) co_return;
    for (const engine::SpriteRef& frame : frames) {
        // Whatever decoration now holds position i is the one animated.
        const auto& list = SpriteManager::lst_CurrentBackDeco_StudioBasic;
        if (!list.empty() && i < list.size())
            if (DecoObject* deco = list[i].Get())
                if (engine::Picture* image = deco->sprite_Image.Get()) {
                    image->sprite = frame;
                    image->SetNativeSize();
                }
        co_await engine::Wait(delay);
    }
}

engine::Routine GameManager::_playAnimation_UPDOWN() {
    const float delay = kDecoBobDelay;
    float cycle = 0;
    for (;;) {
        auto decorations = SpriteManager::lst_CurrentBackDeco_StudioBasic;
        for (size_t i = 0; i < decorations.size(); ++i) {
            DecoObject* deco = decorations[i].Get();
            if (!deco || deco->iDecoType != 1) continue;
            StartRoutine(_decoAnim_UPDOWN(deco->t_transform, deco->v3_originPos, i, delay));
            cycle = 2 * delay;
        }
        co_await engine::Wait(cycle);
    }
}

engine::Routine GameManager::_decoAnim_UPDOWN(engine::Ref<engine::Object> t, engine::Vec3 home, size_t,
                                              float delay) {
    if (engine::Object* o = t.Get(); o && !SpriteManager::lst_CurrentBackDeco_StudioBasic.empty())
        o->localPosition = home;
    co_await engine::Wait(delay);
    if (engine::Object* o = t.Get(); o && !SpriteManager::lst_CurrentBackDeco_StudioBasic.empty())
        o->localPosition = {home.x, home.y - kDecoBobDrop, home.z};
    co_await engine::Wait(delay);
}
