/*
 * Turns the screen's pixel size into a ratio that replaces an orthographic camera's size but
 * multiplies a perspective camera's field of view, so each further call scales that view again.
 */
#include "effects/CameraReSize.h"

#include "engine/Device.h"

void CameraReSize::ReSizingOrthographic(engine::Camera* _Camera) {
    if (!_Camera) return;
    float w = static_cast<float>(engine::Device::ScreenWidth());
    float h = static_cast<float>(engine::Device::ScreenHeight());
    if (w <= 0 || h <= 0) return;
    float ratio = (1280.0f / w) / (720.0f / h);
    if (_Camera->orthographic)
        _Camera->orthographicSize = ratio;
    else
        _Camera->fieldOfView *= ratio;
}
