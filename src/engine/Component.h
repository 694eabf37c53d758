#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Entity.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {

class Object;

// What a pointer hook receives.
struct PointerEvent {
    Vec2 position;       // screen pixels, origin at the top left
    Vec2 worldPosition;  // under the camera that was hit
    Vec2 delta;          // screen movement since the last event
    Vec2 pressPosition;  // where the pointer went down
    Id pressObject;      // the object that got the pointer down
    Id dragObject;       // the object being dragged (for drop and drag events)
    Id hitObject;        // what is under the pointer now
    bool dragging = false;
};

// Which pointer hooks a component wants. A component gets pointer events only
// for the hooks its PointerHooks() names (overriding OnClick alone is not
// enough): return the bits of the hooks it overrides, e.g.
//   unsigned PointerHooks() const override { return kClick | kDrag; }
// Each event goes to the nearest object, from the front-most hit target
// upwards, with an active, enabled component asking for that hook, and to
// every such component on it. The hit target itself is a Picture or TextLabel
// with hitTarget on (InputSystem::HitTest).
enum PointerHook : unsigned {
    kPointerDown = 1u << 0,
    kPointerUp = 1u << 1,
    kClick = 1u << 2,
    kDragBegin = 1u << 3,
    kDrag = 1u << 4,
    kDragEnd = 1u << 5,
    kDrop = 1u << 6,
    kScroll = 1u << 7,
};

// Behaviour attached to an object. Override only the hooks you need.
//  OnCreated: once, the first time the object is active (after the whole scene
//    or template was built, so references are wired).
//  OnEnabled / OnDisabled: the component became active in the hierarchy, or stopped being so.
//  OnStart: once, before the first OnUpdate.
//  OnDestroyed: when the object or component is removed.
class Component : public Entity {
public:
    ~Component() override;

    Object* GetObject() const { return object_; }
    // Shorthand for the owner's name, for log lines.
    const std::string& ObjectName() const;

    bool Enabled() const { return enabled_; }
    // Switching a component off stops its updates but not its routines.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    // Starts a routine owned by this component and runs it at once up to its
    // first wait. It stops when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls fn after the given seconds, unless the object is deactivated or destroyed first.
    void Invoke(std::function<void()> fn, double seconds);
    void CancelInvokes();
    // Answers a key chord ("ctrl+s", "shift+tab") while this component runs
    // (KeyBindings); fn returns false to pass the press on. A chord that does
    // not read is logged and bound to nothing.
    void BindKey(std::string_view chord, std::function<bool()> fn, bool repeats = false);

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStart() {}
    // Left as they are here, they mark the component as one without an
    // update of its own: it is not called for one again.
    virtual void OnUpdate() { updateIdle_ = true; }
    virtual void OnLateUpdate() { lateUpdateIdle_ = true; }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    // The PointerHook bits this component takes; none unless overridden.
    virtual unsigned PointerHooks() const { return 0; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnClick(const PointerEvent&) {}
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
    virtual void OnDrop(const PointerEvent&) {}
    virtual void OnScroll(const PointerEvent&, float) {}

protected:
    Component() = default;

private:
    friend class Lifecycle;
    friend class Object;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnabled has run and OnDisabled has not
    bool destroying_ = false;
    bool updateIdle_ = false, lateUpdateIdle_ = false;  // see OnUpdate
};

}  // namespace engine
