#include "engine/Camera.h"

#include <vector>

#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

namespace {

// The cameras of the current world in the order of the tree, in a list kept
// between calls: the pointer asks for them on every move of a drag, and a
// fresh list each time would allocate a frame.
const std::vector<Component*>& CamerasOfTheWorld() {
    static thread_local std::vector<Component*> cameras;
    cameras.clear();
    World::Current().ForEachRoot([](Object* root) {
        if (root->ActiveSelf()) root->AppendComponentsInChildren<Camera>(cameras);
    });
    return cameras;
}

}  // namespace

Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    for (Component* component : CamerasOfTheWorld()) {
        auto* c = static_cast<Camera*>(component);
        if (!c->IsActiveAndEnabled()) continue;
        if (c->GetObject()->Tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::Viewing(const Object* object) {
    if (!World::HasCurrent()) return nullptr;
    if (object)
        for (Component* component : CamerasOfTheWorld()) {
            auto* c = static_cast<Camera*>(component);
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
