#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"

// Sizes a camera by how far the screen's shape is from the 720 x 1280 layout.
class CameraReSize : public engine::Component {
public:
    void ReSizingOrthographic(engine::Camera* _Camera);
};
