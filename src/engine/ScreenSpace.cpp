/*
 * Converts points between screen pixels and world units. A call that names an object goes through
 * the camera viewing it if that camera has a root, otherwise on to the overload without an object,
 * which uses the main camera. Where no camera is found, a fallback view centred on the origin does
 * the sums.
 */
#include "engine/ScreenSpace.h"

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/World.h"

namespace engine {

float ScreenSpace::FallbackUnitsPerPixel(int height) const {
    if (height <= 0 || layoutHeight <= 0) return 1;
    // With a layoutHeight of 1280 on a screen 1920 pixels high, one pixel is about 0.667 units.
    return layoutHeight / static_cast<float>(height);
}

Vec2 ScreenSpace::ScreenToWorld(const Camera* camera, Vec2 screen) const {
    int w = Device::ScreenWidth(), h = Device::ScreenHeight();
    if (camera) return camera->ScreenToWorld(screen, w, h);
    float u = FallbackUnitsPerPixel(h);
    // At one unit per pixel on a 1080 by 1920 screen, pixel (540, 0) becomes (0, 960): the top
    // edge is positive y.
    return {(screen.x - w * 0.5f) * u, (h * 0.5f - screen.y) * u};
}

Vec2 ScreenSpace::ScreenToWorld(Vec2 screen) const {
    const Camera* main = Camera::Main();
    // No camera is switched on: the deepest one there is still says where things are.
    if (!main && World::HasCurrent())
        for (const Camera* c : World::Current().FindObjectsOfType<Camera>())
            if (!main || c->depth >= main->depth) main = c;
    return ScreenToWorld(main, screen);
}

Vec2 ScreenSpace::WorldToScreen(Vec2 world) const {
    int w = Device::ScreenWidth(), h = Device::ScreenHeight();
    if (const Camera* main = Camera::Main()) return main->WorldToScreen(world, w, h);
    float u = FallbackUnitsPerPixel(h);
    return {world.x / u + w * 0.5f, h * 0.5f - world.y / u};
}

Vec2 ScreenSpace::ScreenToWorld(Vec2 screen, const Object* shownObject) const {
    if (const Camera* cam = Camera::Viewing(shownObject); cam && cam->root) return ScreenToWorld(cam, screen);
    return ScreenToWorld(screen);
}

Vec2 ScreenSpace::WorldToScreen(Vec2 world, const Object* shownObject) const {
    if (const Camera* cam = Camera::Viewing(shownObject); cam && cam->root)
        return cam->WorldToScreen(world, Device::ScreenWidth(), Device::ScreenHeight());
    return WorldToScreen(world);
}

}  // namespace engine
