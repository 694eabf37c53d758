#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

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

private:
    SpriteManager* Model() const;
};
