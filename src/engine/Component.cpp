/*
 * Passes a component's requests for routines, delayed calls and key bindings to the current world,
 * handing over the component or its id so that routines and delayed calls can be cancelled by
 * owner.
 */
#include "engine/Component.h"

#include "engine/Keys.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::ObjectName() const {
    return object_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag has changed by now, so Enabled() already gives the new value during this call.
    World::Current().EnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
    // object_ is tested before it is used, so a component without an object reads as inactive.
    return enabled_ && !destroying_ && object_ && object_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    World::Current().StopRoutine(handle);
}
void Component::StopAllRoutines() {
    World::Current().StopRoutinesOf(GetId());
}
void Component::Invoke(std::function<void()> fn, double seconds) {
    World::Current().Invoke(this, std::move(fn), seconds);
}
void Component::BindKey(std::string_view chord, std::function<bool()> fn, bool repeats) {
    KeyChord parsed;
    if (!ParseKeyChord(chord, parsed)) {
        Log::Error("Not a key to bind: \"" + std::string(chord) + "\"");
        return;
    }
    World::Current().GetKeyBindings().Bind(this, parsed, std::move(fn), repeats);
}

void Component::CancelInvokes() {
    World::Current().CancelInvokesOf(GetId());
}

}  // namespace engine
