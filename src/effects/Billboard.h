#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// Keeps its object turned the way the camera looks, after everything else
// has moved this frame. Without a wired camera it uses the main one.
class Billboard : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;

    void OnStart() override;
    void OnLateUpdate() override;
};
