#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

class SpriteManager;
class UIManager;

// The game scene's main controller: the run settings of the device and the
// shared blink clock that makes the visible characters blink together.
class GameManager : public engine::Component {
public:
    engine::Ref<SpriteManager> _spriteManager;  // empty: the single model
    engine::Ref<UIManager> _uiManager;          // empty: the single screen manager

    float fCurrentTime_EyeAnim = 0;
    float fLastTime_EyeAnim = 0;
    // Screen position of the last touch that began.
    engine::Vec3 pos{};

    static constexpr float kBlinkInterval = 4.0f;

    void OnCreated() override;
    void OnUpdate() override;

    // Every character on the basic studio's board blinks.
    void SetEyeAnimation_StudioBasic();

    // ---- the studios: blinks and decoration loops ----
    engine::RoutineHandle cou_01;  // the picture-cycling loop
    engine::RoutineHandle cou_02;  // the bobbing loop
    static constexpr double kDecoFrameDelay = 0.22;
    static constexpr double kDecoBobDelay = 0.4;
    static constexpr float kDecoBobDepth = 2.5f;

    // The characters of the frame the place code names blink.
    void SetEyeAnimation_StudioSpecial();
    void PlayDecoAnimation();
    void StopDecoAnimation();
    void PlayDecoAnimation_UPDOWN();
    void StopDecoAnimation_UPDOWN();

private:
    SpriteManager* Model() const;
    engine::Routine _playAnimation();
    engine::Routine _decoAnim(std::vector<engine::SpriteRef> frames, size_t index, double delay);
    engine::Routine _playAnimation_UPDOWN();
    engine::Routine _decoAnim_UPDOWN(engine::Ref<engine::Object> t, engine::Vec3 home, size_t index,
                                     double delay);
};
