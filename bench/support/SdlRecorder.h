#pragma once

#include <cstddef>

struct SDL_Renderer;

// Records the SDL drawing calls a frame makes (copies, triangles, fills,
// clears and every state change: colour and alpha mods, blend modes, clips,
// draw colours) and replays them with no game around them: the bare loop a
// frame is held against. Linked only into the benchmarks that use it.
namespace bench {

// Forgets what was recorded and records from now on.
void StartRecording();
void StopRecording();
size_t RecordedCalls();
// The recorded calls again, in order, then a flush.
void Replay(SDL_Renderer* sdl);

}  // namespace bench
