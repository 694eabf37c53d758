#pragma once

#include "engine/Component.h"

// The special studio's frames. The frame screens come with the special studio.
class UIFrameManager : public engine::Component {
public:
    // Shows frame kind 1..3 with the given frame picture; any other kind only hides.
    void SetFrame(int _frameType, int _frameIndex);
};
