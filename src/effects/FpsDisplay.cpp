/*
 * Counts frames until at least `interval` seconds have passed, then turns the count into a rate
 * and starts a new count. The label is found or added once at the start, but Draw places and sizes
 * it every frame, so the strip follows changes in screen size, camera and parent scale.
 */
#include "effects/FpsDisplay.h"

#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace {

// Screen pixels (top-left origin) to world units through the main camera;
// without one, the 1280-unit-high layout fills the screen height.
engine::Vec2 ScreenToWorld(engine::Vec2 screen, int w, int h) {
    if (engine::Camera* cam = engine::Camera::Main()) return cam->ScreenToWorld(screen, w, h);
    // On a 720 x 1280 screen u is 1, so pixel (0, 0) becomes (-360, 640): the origin moves to the
    // centre and y turns upwards.
    float u = 1280.0f / static_cast<float>(h);
    return {(screen.x - w * 0.5f) * u, (h * 0.5f - screen.y) * u};
}

}  // namespace

void FpsDisplay::OnStart() {
    startTime = engine::Time::time();
    engine::TextLabel* label = GetObject()->GetComponent<engine::TextLabel>();
    if (!label) label = GetObject()->AddComponent<engine::TextLabel>();
    label_ = label;
}

void FpsDisplay::OnLateUpdate() {
    ++flameCnt;
    double now = engine::Time::time();
    dt = now - startTime;
    if (dt >= interval) {
        // Divided by the time really passed, not by `interval`, and cut to a whole number: 15
        // frames in 0.29 s show 51.
        fps = static_cast<int>(flameCnt / dt);
        flameCnt = 0;
        startTime = now;
    }
    Draw();
}

void FpsDisplay::Draw() {
    engine::TextLabel* label = label_.Get();
    int w = engine::Device::ScreenWidth();
    int h = engine::Device::ScreenHeight();
    // Both sizes are divisors further on, so a screen without a size draws nothing.
    if (!label || w <= 0 || h <= 0) return;

    // A screen 1280 pixels high gets a strip of 51, starting at pixel row 1229.
    int stripHeight = h / 25;
    float top = static_cast<float>(h - stripHeight);
    engine::Vec2 topLeft = ScreenToWorld({0, top}, w, h);
    engine::Vec2 bottomRight = ScreenToWorld({static_cast<float>(w), static_cast<float>(h)}, w, h);
    float unitsPerPixel = (bottomRight.x - topLeft.x) / static_cast<float>(w);

    engine::Object* o = GetObject();
    engine::Vec3 parentScale{1, 1, 1};
    if (engine::Object* parent = o->Parent()) parentScale = parent->WorldScale();
    o->SetWorldPosition(
        {(topLeft.x + bottomRight.x) * 0.5f, (topLeft.y + bottomRight.y) * 0.5f, o->WorldPosition().z});
    // The size is in the object's own units, so the parent's world scale is divided out; the
    // height is top minus bottom because world y grows upwards.
    o->size = {(bottomRight.x - topLeft.x) / parentScale.x, (topLeft.y - bottomRight.y) / parentScale.y};

    label->text = "FPS:" + std::to_string(fps);
    label->color = engine::Color::White();
    // The text is as tall as the strip: screen height / 25 pixels, in the label's units.
    label->fontSize = static_cast<int>(std::lround(stripHeight * unitsPerPixel / parentScale.y));
    label->alignment = engine::TextAlign::UpperLeft;
    label->wrap = false;
}
