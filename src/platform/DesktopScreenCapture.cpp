#include "platform/DesktopScreenCapture.h"

#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/Files.h"
#include "engine/World.h"
#include "platform/DesktopPhotoGallery.h"

engine::CaptureImage DesktopScreenCapture::GetScreenshot(int width, int height, const engine::Camera* camera,
                                                         ImageType) {
    const engine::Camera* cam = camera ? camera : engine::Camera::Main();
    if (!cam) return {};
    return engine::Capture::RenderCamera(*cam, width, height);
}

void DesktopScreenCapture::CaptureAndSaveToAlbum(int width, int height, const engine::Camera* camera,
                                                 ImageType type) {
    engine::CaptureImage image = GetScreenshot(width, height, camera, type);
    if (image.Empty()) {
        // Raised a frame later, as the library would, never inside the call.
        if (engine::World::HasCurrent())
            engine::World::Current().Post([this] { RaiseError("The camera could not be captured"); });
        return;
    }
    DesktopPhotoGallery::SaveInto(std::move(image), engine::Files::PicturesDir(), "Screenshot_{0}.png",
                                  [this](const engine::PngEncoder::Written& w) {
                                      if (w.ok)
                                          RaiseSuccess(w.text);
                                      else
                                          RaiseError(w.text);
                                  });
}
