#pragma once

namespace engine {
class Object;
}
class GameManager;
class UIManager;

// The camera view's capture buttons (save through the capture library, save
// by rendering the camera, share), the shutter flash over the whole screen
// and the notice that tells the player where a picture could not go.
namespace CaptureLayout {
void Build(engine::Object* scene, GameManager& game, UIManager& screens);
}
