#pragma once

#include <array>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class UIFrameInfo;

// The special studio's frames: three kinds, each with its own screen of
// character places and its own list of frame pictures with their colours.
class UIFrameManager : public engine::Component {
public:
    static constexpr int kFrameColorCount = 20;
    // Studio camera sizes: frame kind 1, and the wider frames of kinds 2 and 3.
    static constexpr float kCameraSizeNear = 8;
    static constexpr float kCameraSizeFar = 12;

    engine::Ref<engine::Camera> _StudioCamera;
    // By frame kind; entry 0 is never shown.
    std::array<engine::Ref<UIFrameInfo>, 4> _uiFrameInfo;
    std::vector<engine::SpriteRef> sprite_HaveFrame01;
    std::vector<engine::SpriteRef> sprite_HaveFrame02;
    std::vector<engine::SpriteRef> sprite_HaveFrame03;

    // The place last tapped: 100 + p, 200 + p or 300 + p for place p of frame kind 1, 2 or 3.
    static inline int m_iCurrentFrameCharIndex = 0;
    // The frame on show: its kind (0 for none) and picture.
    int iShownFrameType = 0;
    int iShownFrameIndex = 0;

    // By frame picture index.
    static const std::array<engine::Color, kFrameColorCount> color_FrameText01;
    static const std::array<engine::Color, kFrameColorCount> color_FrameText02;
    static const std::array<engine::Color, kFrameColorCount> color_FrameText03;
    static const std::array<engine::Color, kFrameColorCount> color_FrameTwinkle02_01;
    static const std::array<engine::Color, kFrameColorCount> color_FrameTwinkle02_02;

    static inline UIFrameManager* _instance = nullptr;

    void OnCreated() override;
    void OnDestroyed() override;

    // Hides every frame screen, then shows the one of the kind with the frame picture; any other kind only
    // hides.
    void SetFrame(int _frameType, int _frameIndex);
    void HideFrame();
    void SetCameraSize(float size);

    // The frame screen and place a place code names; false for codes naming none.
    static bool DecodePlace(int code, int& frameType, int& place);
    // The frame screen whose characters blink for a place code (kinds 1..3), or 0.
    static int BlinkFrameType(int code);
};
