#pragma once

#include <functional>

#include "engine/CaptureImage.h"
#include "engine/CaptureSnapshot.h"

namespace engine {

class Camera;

// Pictures of the screen for the game. A camera's picture is a snapshot of
// what it sees, taken on the main thread, drawn in software in bands
// (CaptureRaster), so every machine makes the same pixels.
class Capture {
public:
    // What the camera sees at a size up to 16384 per side (twice the screen
    // for a saved picture); empty when the size is out of range.
    static CaptureSnapshot Snapshot(const Camera& camera, int width, int height);
    // The camera's picture, drawn before this returns.
    static CaptureImage RenderCamera(const Camera& camera, int width, int height);
    // The same, drawn away from the main thread: the snapshot is taken now, and
    // done gets the picture (empty on failure) at the start of a later frame.
    static void RenderCameraAsync(const Camera& camera, int width, int height,
                                  std::function<void(CaptureImage)> done);
    // Pictures asked for with RenderCameraAsync that have not been handed over yet.
    static int Pending();
    // Whether any capture work is left: pictures being drawn or handed over,
    // encodes and writes (settling scripts, shutdown).
    static bool Busy();
    // The whole frame, every camera, at the screen size.
    static CaptureImage Frame();
};

}  // namespace engine
