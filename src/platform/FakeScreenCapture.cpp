/*
 * Records each save and screenshot request and answers from the scripted fields. A save is
 * answered by a posted job or, while holdSave is set, by a later Finish. Both go through Answer,
 * which reads saveSucceeds only at that moment, so a test can still change the outcome after the
 * request.
 */
#include "platform/FakeScreenCapture.h"

#include "engine/World.h"

void FakeScreenCapture::CaptureAndSaveToAlbum(int width, int height, const engine::Camera* camera,
                                              ImageType type) {
    saves.push_back({width, height, camera, type});
    if (holdSave) {
        ++held_;
        return;
    }
    if (engine::World::HasCurrent()) engine::World::Current().Post([this] { Answer(); });
}

void FakeScreenCapture::Finish() {
    // With no save held, an extra call raises no event.
    if (held_ <= 0) return;
    --held_;
    Answer();
}

void FakeScreenCapture::Answer() {
    if (saveSucceeds)
        RaiseSuccess(successMessage);
    else
        RaiseError(errorMessage);
}

engine::CaptureImage FakeScreenCapture::GetScreenshot(int width, int height, const engine::Camera* camera,
                                                      ImageType type) {
    screenshots.push_back({width, height, camera, type});
    if (!screenshot.Empty()) return screenshot;
    engine::CaptureImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    // Three values a pixel: 4 by 2 gives 24 values of 128. The cast comes first so that the
    // product is not computed in int.
    image.rgb.assign(static_cast<size_t>(width) * height * 3, 128);
    return image;
}
