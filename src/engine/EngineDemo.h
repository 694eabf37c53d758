#pragma once

namespace engine {

// Registers the scene "EngineDemo": coloured pictures (one spinning, one
// fading) and a line of text in several scripts, to see the engine run before
// the game's scenes exist.
void RegisterEngineDemo();

}  // namespace engine
