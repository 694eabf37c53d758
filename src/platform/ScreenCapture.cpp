/*
 * Holds the current capture service, the default asynchronous screenshot, and the listeners that
 * hear how a save ended. The default takes the picture during the call and defers only its
 * delivery. Listeners are kept as one entry per owner and told in the order they subscribed.
 */
#include "platform/ScreenCapture.h"

#include <algorithm>

#include "engine/World.h"
#include "platform/FakeScreenCapture.h"

namespace {
std::unique_ptr<ScreenCapture>& Slot() {
    static std::unique_ptr<ScreenCapture> capture;
    return capture;
}
}  // namespace

ScreenCapture& ScreenCapture::Current() {
    if (!Slot()) Slot() = std::make_unique<FakeScreenCapture>();
    return *Slot();
}

void ScreenCapture::SetCurrent(std::unique_ptr<ScreenCapture> capture) {
    Slot() = std::move(capture);
}

void ScreenCapture::GetScreenshotAsync(int width, int height, const engine::Camera* camera, ImageType type,
                                       std::function<void(engine::CaptureImage)> done) {
    // The shared pointer lets the lambda below be copied without copying the pixels, and lets it
    // move the image out although its own captures are const.
    auto image = std::make_shared<engine::CaptureImage>(GetScreenshot(width, height, camera, type));
    if (done && engine::World::HasCurrent())
        engine::World::Current().Post([done = std::move(done), image] { done(std::move(*image)); });
}

void ScreenCapture::Subscribe(const void* owner, Listener onSuccess, Listener onError) {
    // Subscribing again replaces the owner's earlier entry, so one owner does not hear the same
    // event twice.
    Unsubscribe(owner);
    listeners_.push_back({owner, std::move(onSuccess), std::move(onError)});
}

void ScreenCapture::Unsubscribe(const void* owner) {
    std::erase_if(listeners_, [owner](const Entry& e) { return e.owner == owner; });
}

void ScreenCapture::RaiseSuccess(const std::string& message) {
    // A copy: a listener may leave while it is told.
    auto listeners = listeners_;
    // A listener removed part-way through this loop is still called for this message, and one
    // added meanwhile hears only later ones.
    for (auto& e : listeners)
        if (e.success) e.success(message);
}

void ScreenCapture::RaiseError(const std::string& message) {
    auto listeners = listeners_;
    for (auto& e : listeners)
        if (e.error) e.error(message);
}
