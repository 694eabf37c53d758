#include "engine/Capture.h"

#include "engine/Renderer.h"
#include "engine/World.h"

namespace engine {

CaptureImage Capture::RenderCamera(const Camera& camera, int width, int height) {
    if (Renderer* r = Renderer::Current()) return r->CaptureCamera(World::Current(), camera, width, height);
    auto offscreen = Renderer::CreateOffscreen(width, height);
    return offscreen ? offscreen->CaptureCamera(World::Current(), camera, width, height) : CaptureImage{};
}

CaptureImage Capture::Frame() {
    World& world = World::Current();
    if (Renderer* r = Renderer::Current()) return r->CaptureFrame(world);
    auto offscreen = Renderer::CreateOffscreen(world.ScreenWidth(), world.ScreenHeight());
    return offscreen ? offscreen->CaptureFrame(world) : CaptureImage{};
}

}  // namespace engine
