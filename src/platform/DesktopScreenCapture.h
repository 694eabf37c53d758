#pragma once

#include "platform/ScreenCapture.h"

// The desktop's capture library: the engine's capture of the camera (a
// snapshot on the main thread, drawn and encoded away from it), saved
// into the game's album folder ("Velumi" in the pictures folder) as a PNG
// (the desktop keeps its pictures lossless whatever type is asked), written
// off the main thread; the success or error event follows on the main thread
// with the path or the reason.
class DesktopScreenCapture : public ScreenCapture {
public:
    void CaptureAndSaveToAlbum(int width, int height, const engine::Camera* camera, ImageType type) override;
    engine::CaptureImage GetScreenshot(int width, int height, const engine::Camera* camera,
                                       ImageType type) override;
    void GetScreenshotAsync(int width, int height, const engine::Camera* camera, ImageType type,
                            std::function<void(engine::CaptureImage)> done) override;
};
