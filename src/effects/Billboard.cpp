/*
 * Turns its object parallel to the camera's view after the frame's updates.
 */
#include "effects/Billboard.h"

#include "engine/LookAt.h"
#include "engine/Object.h"

void Billboard::OnStart() {
    if (!camera) camera = engine::Camera::Main();
}

void Billboard::OnLateUpdate() {
    // Looked up again here, so a camera that appears after the start, or replaces a lost one, is
    // picked up.
    if (!camera) camera = engine::Camera::Main();
    engine::Camera* cam = camera.Get();
    if (!cam) return;
    engine::Object* self = GetObject();
    // The point looked at is one step along the camera's forward from the object itself, so its
    // place on the screen does not affect the turn.
    engine::LookAt(self, self->WorldPosition() + engine::Forward(cam->GetObject()),
                   engine::Up(cam->GetObject()));
}
