/*
 * Takes pictures in two steps: a renderer turns the world into a snapshot, then CaptureRaster
 * draws it, either at once or on the workers. Whole frames skip the snapshot and come straight
 * from a renderer. Without a current renderer, a temporary offscreen one stands in.
 */
#include "engine/Capture.h"

#include <atomic>

#include "engine/CaptureRaster.h"
#include "engine/CaptureWorkers.h"
#include "engine/Renderer.h"
#include "engine/World.h"

namespace engine {

namespace {
std::atomic<int> g_pending{0};
}  // namespace

CaptureSnapshot Capture::Snapshot(const Camera& camera, int width, int height) {
    if (Renderer* r = Renderer::Current()) return r->Snapshot(World::Current(), camera, width, height);
    // No renderer yet: a small software one lays the texts out and walks the scene.
    auto offscreen = Renderer::CreateOffscreen(1, 1);
    // One pixel is enough here, as the snapshot's size is passed separately; Frame needs an
    // offscreen renderer of the full screen size.
    return offscreen ? offscreen->Snapshot(World::Current(), camera, width, height) : CaptureSnapshot{};
}

CaptureImage Capture::RenderCamera(const Camera& camera, int width, int height) {
    return CaptureRaster::Draw(Snapshot(camera, width, height));
}

void Capture::RenderCameraAsync(const Camera& camera, int width, int height,
                                std::function<void(CaptureImage)> done) {
    CaptureSnapshot shot = Snapshot(camera, width, height);
    // An empty snapshot is never counted in g_pending.
    if (shot.Empty()) {
        // Answered a frame later all the same, never inside the call.
        if (done && World::HasCurrent()) World::Current().Post([done] { done({}); });
        return;
    }
    // Raised before the hand-over, so the picture can't be finished while still uncounted.
    ++g_pending;
    CaptureRaster::DrawAsync(std::move(shot), [done = std::move(done)](CaptureImage image) {
        // Lowered before done runs, so a callback that reads Pending no longer finds its own
        // picture in it.
        --g_pending;
        if (done) done(std::move(image));
    });
}

int Capture::Pending() {
    return g_pending.load();
}

bool Capture::Busy() {
    return g_pending.load() > 0 || CaptureWorkers::Busy();
}

CaptureImage Capture::Frame() {
    World& world = World::Current();
    if (Renderer* r = Renderer::Current()) return r->CaptureFrame(world);
    auto offscreen = Renderer::CreateOffscreen(world.ScreenWidth(), world.ScreenHeight());
    return offscreen ? offscreen->CaptureFrame(world) : CaptureImage{};
}

}  // namespace engine
