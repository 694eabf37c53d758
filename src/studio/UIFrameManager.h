#pragma once

#include <array>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class UIFrameInfo;

// The special studio's frames.
class UIFrameManager : public engine::Component {
public:
    // The place last tapped: 100 + p, 200 + p or 300 + p for place p of frame kind 1, 2 or 3.
    static inline int m_iCurrentFrameCharIndex = 0;

    // The studio camera; its orthographic size is the studio's zoom.
    engine::Ref<engine::Camera> _StudioCamera;
    // The frame screens by kind 1..3; entry 0 is never shown.
    std::array<engine::Ref<UIFrameInfo>, 4> _uiFrameInfo;

    // Shows frame kind 1..3 with the given frame picture; any other kind only hides.
    void SetFrame(int _frameType, int _frameIndex);
    // Hides the frame screens of kinds 1 to 3.
    void HideFrame();
};
