/*
 * Sets once, at the start, how far the canvas scaler matches height rather than width.
 */
#include "effects/CanvasSizeMaker.h"

#include "engine/Device.h"

void CanvasSizeMaker::OnStart() {
    engine::CanvasScaler* scaler = _canvasScaler.Get();
    int h = engine::Device::ScreenHeight();
    if (!scaler || h <= 0) return;
    float ratio = static_cast<float>(engine::Device::ScreenWidth()) / static_cast<float>(h);
    // A 1536 x 2048 screen gives 0.75 and uses it as the weight; 720 x 1280 gives 0.5625, below
    // the limit, and so 0.
    scaler->matchWidthOrHeight = ratio >= 0.6f ? ratio : 0.0f;
}
