#pragma once

#include "engine/Math.h"

namespace engine {

class Camera;
class Object;

// Screen pixels (origin top left, y down) to world units (y up) and back,
// through the main camera. Without a camera the view is centred at the origin
// and shows layoutHeight world units from top to bottom; the scenes set it to
// the height they are laid out at. Left at 0, a world unit is a screen pixel.
class ScreenSpace {
public:
    float layoutHeight = 0;

    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // Through the camera that shows the object (Camera::Viewing).
    Vec2 ScreenToWorld(Vec2 screen, const Object* shownObject) const;
    Vec2 WorldToScreen(Vec2 world, const Object* shownObject) const;
    // Through a given camera, or the fallback view when it is null.
    Vec2 ScreenToWorld(const Camera* camera, Vec2 screen) const;
    // World units per screen pixel of the fallback view, for a screen `height` pixels high.
    float FallbackUnitsPerPixel(int height) const;
};

}  // namespace engine
