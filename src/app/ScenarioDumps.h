#pragma once

namespace engine {
class ScriptRunner;
}

// Registers the dumps that read the game for scenario scripts: `state` (the
// current character under its field names) and `slots` (the saved characters).
void RegisterGameDumps(engine::ScriptRunner& runner);
