#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Scales a screen layout made for a reference resolution to the real screen.
// The match blends between fitting the width (0) and fitting the height (1),
// in log space, so that a screen twice as wide and half as high keeps the
// scale at 1 when the match is 0.5.
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;

    float ScaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace engine
