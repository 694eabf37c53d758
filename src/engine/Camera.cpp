#include "engine/Camera.h"

#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : World::Current().FindObjectsOfType<Camera>()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->GetObject()->Tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::Viewing(const Object* object) {
    if (!World::HasCurrent()) return nullptr;
    if (object)
        for (Camera* c : World::Current().FindObjectsOfType<Camera>()) {
            if (!c->IsActiveAndEnabled()) continue;
            const Object* root = c->root.Get();
            if (root && (object == root || object->IsChildOf(root))) return c;
        }
    return Main();
}

float Camera::UnitsPerPixel(int screenHeight) const {
    if (screenHeight <= 0) return 1;
    return 2.0f * orthographicSize / static_cast<float>(screenHeight);
}

Vec2 Camera::ScreenToWorld(Vec2 screen, int screenWidth, int screenHeight) const {
    Vec3 c = GetObject()->WorldPosition();
    float u = UnitsPerPixel(screenHeight);
    return {c.x + (screen.x - screenWidth * 0.5f) * u, c.y + (screenHeight * 0.5f - screen.y) * u};
}

Vec2 Camera::WorldToScreen(Vec2 world, int screenWidth, int screenHeight) const {
    Vec3 c = GetObject()->WorldPosition();
    float u = UnitsPerPixel(screenHeight);
    return {(world.x - c.x) / u + screenWidth * 0.5f, screenHeight * 0.5f - (world.y - c.y) / u};
}

}  // namespace engine
