#pragma once

// The game scene "Game": the character model, the screen manager, the main
// controller and the editor's layout.
class GameScene {
public:
    static constexpr const char* kName = "Game";
    // Registers the scene with the world's scene list (once per run is enough).
    static void Register();
};
