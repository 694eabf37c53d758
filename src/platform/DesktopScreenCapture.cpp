/*
 * Renders a camera into an image, at once or asynchronously, and saves such an image as a PNG in
 * the pictures folder. A save starts as an asynchronous capture whose callback hands the image on
 * to the gallery's file writer. The writer's result then decides whether listeners hear a success
 * or an error, with its text as the message.
 */
#include "platform/DesktopScreenCapture.h"

#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/Files.h"
#include "engine/World.h"
#include "platform/DesktopPhotoGallery.h"

engine::CaptureImage DesktopScreenCapture::GetScreenshot(int width, int height, const engine::Camera* camera,
                                                         ImageType) {
    // A null camera stands for the main one; when there is no main camera either, the result is an
    // empty image.
    const engine::Camera* cam = camera ? camera : engine::Camera::Main();
    if (!cam) return {};
    return engine::Capture::RenderCamera(*cam, width, height);
}

void DesktopScreenCapture::GetScreenshotAsync(int width, int height, const engine::Camera* camera, ImageType,
                                              std::function<void(engine::CaptureImage)> done) {
    const engine::Camera* cam = camera ? camera : engine::Camera::Main();
    if (!cam) {
        // The empty image is posted rather than passed directly, so done runs after this call has
        // returned. Posting needs a current world.
        if (done && engine::World::HasCurrent()) engine::World::Current().Post([done] { done({}); });
        return;
    }
    engine::Capture::RenderCameraAsync(*cam, width, height, std::move(done));
}

void DesktopScreenCapture::CaptureAndSaveToAlbum(int width, int height, const engine::Camera* camera,
                                                 ImageType type) {
    // Both answers come on a later frame, as the library's would, never inside the call.
    GetScreenshotAsync(width, height, camera, type, [this](engine::CaptureImage image) {
        // A missing camera reaches this point as an empty image, and the save ends in an error
        // event before any file is written.
        if (image.Empty()) {
            RaiseError("The camera could not be captured");
            return;
        }
        // The texts are read when the image arrives, not when the save was requested, so a
        // SetPictureTexts call in between changes what this picture carries. They must be added
        // before the image is moved away below.
        for (const engine::PngTextEntry& t : PictureTexts()) image.texts.push_back(t);
        DesktopPhotoGallery::SaveInto(std::move(image), engine::Files::PicturesDir(), "Screenshot_{0}.png",
                                      [this](const engine::PngEncoder::Written& w) {
                                          if (w.ok)
                                              RaiseSuccess(w.text);
                                          else
                                              RaiseError(w.text);
                                      });
    });
}
