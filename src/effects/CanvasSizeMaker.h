#pragma once

#include "engine/CanvasScaler.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// Wide screens (tablets) fit the layout more by height; tall phones by width.
class CanvasSizeMaker : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> _canvasScaler;

    void OnStart() override;
};
