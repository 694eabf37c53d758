#pragma once

#include "engine/CaptureImage.h"

namespace engine {

class Camera;

// Pictures of the screen for the game: they go through the app's renderer
// (or a software one when there is none) and are read back once.
class Capture {
public:
    // A camera's view at any size up to 16384 per side (twice the screen for a saved picture).
    static CaptureImage RenderCamera(const Camera& camera, int width, int height);
    // The whole frame, every camera, at the screen size.
    static CaptureImage Frame();
};

}  // namespace engine
