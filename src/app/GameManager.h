#pragma once

#include <string>
#include <vector>

#include "engine/CaptureImage.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"

class CharacterImage;
class ObjectPool;
class SpriteManager;
class UIManager;

// The game scene's main controller: the run settings of the device, the top
// layout, the touch cursor, the shared blink clock that makes the visible
// characters blink together, and the basic studio's decoration loops.
class GameManager : public engine::Component {
public:
    engine::Ref<SpriteManager> _spriteManager;  // empty: the single model
    engine::Ref<UIManager> _uiManager;          // empty: the single screen manager
    engine::Ref<ObjectPool> _poolBaseCursur;
    engine::Ref<engine::Object> g_CameraShutterFade;

    float fCurrentTime_EyeAnim = 0;
    float fLastTime_EyeAnim = 0;
    // Screen position of the last touch that began.
    engine::Vec3 pos{};
    engine::RoutineHandle cou_01;
    engine::RoutineHandle cou_02;

    // ---- capture and share ----
    // Which branch the capture takes: the phone's gallery or the desktop's
    // folder; anything else saves nothing.
    enum class RuntimePlatform { Phone, Desktop, Other };
    static inline RuntimePlatform m_ePlatform = RuntimePlatform::Desktop;
    // A short notice for the player (where a picture could not go, a share
    // that is ready); hidden again after kNoticeTime.
    engine::Ref<engine::Object> g_CaptureNotice;
    static constexpr float kNoticeTime = 3.0f;
    static constexpr float kCaptureEndDelay = 0.1f;
    // True from the button until the controls are back.
    bool bCapturing = false;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void SetCamera();
    void SetCaptureByCamera();
    void SetShared();
    void OnSuccess(const std::string& msg);
    void OnError(const std::string& error);
    void StartCaptureUI();
    void EndCaptureUI();
    // The capture's size: twice the screen, scaled down to the largest the
    // renderer can make when that is too big.
    static void CaptureSize(int screenWidth, int screenHeight, int& width, int& height);
    static std::string ShareText(const std::string& languageName);
    void ShowNotice(const std::string& text);
    // Puts the recipe of what the picture shows (RecipeManager::CurrentText) into its PNG.
    static void CarryRecipe(engine::CaptureImage& image, const std::string& recipe);

    static constexpr float kBlinkInterval = 4.0f;
    static constexpr float kDecoFrameDelay = 0.22f;
    static constexpr float kDecoBobDelay = 0.4f;
    static constexpr float kDecoBobDrop = 2.5f;

    void OnCreated() override;
    void OnUpdate() override;

    // Every character on the basic studio's board blinks.
    void SetEyeAnimation_StudioBasic();
    // The characters of the frame the last tapped place belongs to blink.
    void SetEyeAnimation_StudioSpecial();

    // The two decoration loops of the basic studio; Play restarts a running loop.
    void PlayDecoAnimation();
    void StopDecoAnimation();
    void PlayDecoAnimation_UPDOWN();
    void StopDecoAnimation_UPDOWN();

private:
    SpriteManager* Model() const;
    void RestartBlinks();
    void ShowCaptureControls(bool shown);
    void CaptureFailed(const std::string& where, const std::string& reason);
    engine::Routine CaptureByCamera();
    engine::Routine TakeSSAndShare();
    engine::Routine _hideNotice(uint64_t shownAt);
    uint64_t noticeShown_ = 0;
    // The characters a board blink goes through, kept to spare an allocation a blink.
    std::vector<engine::Ref<CharacterImage>> blinking_;
    engine::Routine _playAnimation();
    engine::Routine _decoAnim(size_t decoIndex, size_t i, float delay);
    engine::Routine _playAnimation_UPDOWN();
    engine::Routine _decoAnim_UPDOWN(engine::Ref<engine::Object> t, engine::Vec3 home, size_t i, float delay);
};
