#pragma once

namespace engine {
class Object;
}
class GameManager;
class SpriteManager;
class UIManager;

// Keyboard play and the ring around the focused control. Built last, so that
// the ring is drawn over the rest of the scene.
namespace KeysLayout {
struct Wiring {
    UIManager* screens = nullptr;  // null in the intro
    GameManager* game = nullptr;
    SpriteManager* model = nullptr;
};
void Build(engine::Object* scene, const Wiring& wiring);
}  // namespace KeysLayout
