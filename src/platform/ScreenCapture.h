#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/CaptureImage.h"

namespace engine {
class Camera;
}

// The phone's screen-capture library: a camera's picture at a size, saved
// into the device album or handed back. A save ends in exactly one success
// or error event, raised on the main thread.
class ScreenCapture {
public:
    enum class ImageType { JPG, PNG };
    using Listener = std::function<void(const std::string& message)>;

    virtual ~ScreenCapture() = default;

    virtual void CaptureAndSaveToAlbum(int width, int height, const engine::Camera* camera,
                                       ImageType type) = 0;
    // Empty when there is nothing to draw with or the size is out of range.
    virtual engine::CaptureImage GetScreenshot(int width, int height, const engine::Camera* camera,
                                               ImageType type) = 0;
    // The same picture handed to done at the start of a later frame, on the
    // main thread, so that it can be drawn meanwhile. By default it is the
    // picture GetScreenshot gives.
    virtual void GetScreenshotAsync(int width, int height, const engine::Camera* camera, ImageType type,
                                    std::function<void(engine::CaptureImage)> done);

    // Text chunks every picture saved into the album from now on carries
    // (what it shows, so that it can be brought back).
    void SetPictureTexts(std::vector<engine::PngTextEntry> texts) { pictureTexts_ = std::move(texts); }
    const std::vector<engine::PngTextEntry>& PictureTexts() const { return pictureTexts_; }

    // Listeners are keyed by their owner, so that the owner can leave again.
    void Subscribe(const void* owner, Listener onSuccess, Listener onError);
    void Unsubscribe(const void* owner);
    size_t ListenerCount() const { return listeners_.size(); }

    static ScreenCapture& Current();
    static void SetCurrent(std::unique_ptr<ScreenCapture> capture);

protected:
    // Main thread only.
    void RaiseSuccess(const std::string& message);
    void RaiseError(const std::string& message);

private:
    struct Entry {
        const void* owner;
        Listener success;
        Listener error;
    };
    std::vector<Entry> listeners_;
    std::vector<engine::PngTextEntry> pictureTexts_;
};
