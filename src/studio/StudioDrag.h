#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class SpriteManager;

// What the board's drag behaviours share: the object follows the pointer at
// the distance it had when the drag began, comes in front of every other board
// object, and shows the trash markers while it moves.
class StudioDrag : public engine::Component {
public:
    // What moves, and what the trash destroys.
    engine::Ref<engine::Object> _transform;
    engine::Ref<SpriteManager> _spriteManager;
    // The object's screen position at drag start (z: its depth, kept while dragging).
    engine::Vec3 screenPoint{};
    // Object world position minus the pointer's world point at drag start.
    engine::Vec3 offset{};

    void OnCreated() override;
    unsigned PointerHooks() const override { return engine::kDragBegin | engine::kDrag | engine::kDragEnd; }
    void OnDragBegin(const engine::PointerEvent&) override;
    void OnDrag(const engine::PointerEvent&) override;
    void OnDragEnd(const engine::PointerEvent&) override;
    void OnDisabled() override;

    static void Begin(engine::Object* moved, engine::Vec3& screenPoint, engine::Vec3& offset);
    static void Follow(engine::Object* moved, const engine::Vec3& screenPoint, const engine::Vec3& offset);
    // Puts a board object in front of every other one.
    static void BringToFront(engine::Object* moved);

protected:
    SpriteManager* Model() const;
    // Switches off what would catch the pointer, so the trash under it gets the drop.
    virtual void SetPointerHits(bool on) = 0;

private:
    void EndDragStep();
    bool dragStep_ = false;
};
