#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

// Shows the frame rate, measured over `interval` seconds, in a white strip
// along the bottom of the screen, through a text label on its own object.
class FpsDisplay : public engine::Component {
public:
    float interval = 0.2f;
    double startTime = 0;
    double dt = 0;
    int flameCnt = 0;
    int fps = 0;

    void OnStart() override;
    void OnLateUpdate() override;

private:
    void Draw();
    engine::Ref<engine::TextLabel> label_;
};
