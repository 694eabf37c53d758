#pragma once

#include <string>
#include <vector>

#include "platform/ScreenCapture.h"

// A capture library played from a script, for tests: it notes every call and
// answers a save as the script says, at the start of the next frame, or when
// Finish is called while holdSave is set.
class FakeScreenCapture : public ScreenCapture {
public:
    struct Call {
        int width;
        int height;
        const engine::Camera* camera;
        ImageType type;
    };

    bool saveSucceeds = true;
    std::string successMessage = "Saved to album";
    std::string errorMessage = "Capture failed";
    bool holdSave = false;
    // What GetScreenshot hands back; a grey picture of the asked size when empty.
    engine::CaptureImage screenshot;

    std::vector<Call> saves;
    std::vector<Call> screenshots;

    void CaptureAndSaveToAlbum(int width, int height, const engine::Camera* camera, ImageType type) override;
    engine::CaptureImage GetScreenshot(int width, int height, const engine::Camera* camera,
                                       ImageType type) override;
    // Ends the oldest held save.
    void Finish();

private:
    int held_ = 0;
    void Answer();
};
