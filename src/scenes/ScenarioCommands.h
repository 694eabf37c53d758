#pragma once

namespace engine {
class ScriptRunner;
}

// The game's own commands of the scenario language (docs/scenarios.md):
//   start                      waits for the intro's start button, presses it
//                              and waits for the game scene
//   set guarded|plain KEY VALUE
//                              stores a value (a whole number as an integer,
//                              else as text); before the game has started it
//                              is written once the store is open, before
//                              anything reads it
// and the dump `scene`: {"name": the scene on screen, "quit": whether the
// game was told to quit}. Also sets the runner's start and stop hooks to the
// game's own boot.
void RegisterGameCommands(engine::ScriptRunner& runner);
