#include "studio/StudioDrag.h"

#include "app/UndoManager.h"
#include "character/SpriteManager.h"
#include "engine/World.h"

using engine::Vec2;
using engine::Vec3;

void StudioDrag::OnCreated() {
    _spriteManager = SpriteManager::_incetance;
}

SpriteManager* StudioDrag::Model() const {
    SpriteManager* m = _spriteManager.Get();
    return m ? m : SpriteManager::_incetance;
}

void StudioDrag::OnDragBegin(const engine::PointerEvent&) {
    engine::Object* moved = _transform.Get();
    if (!moved) return;
    // Bringing to front, moving and a drop on the trash: one step, closed by the drag end.
    if (!dragStep_) UndoManager::BeginBoardStep();
    dragStep_ = true;
    BringToFront(moved);
    if (SpriteManager* model = Model()) model->OnTrashPoint();
    SetPointerHits(false);
    Begin(moved, screenPoint, offset);
}

void StudioDrag::OnDrag(const engine::PointerEvent&) {
    if (engine::Object* moved = _transform.Get()) Follow(moved, screenPoint, offset);
}

void StudioDrag::OnDragEnd(const engine::PointerEvent&) {
    if (SpriteManager* model = Model()) model->OffTrashPoint();
    SetPointerHits(true);
    EndDragStep();
}

void StudioDrag::OnDisabled() {
    // A drag cut short (the studio left under the finger) still closes its step.
    EndDragStep();
}

void StudioDrag::EndDragStep() {
    if (!dragStep_) return;
    dragStep_ = false;
    UndoManager::EndBoardStep();
}

void StudioDrag::Begin(engine::Object* moved, Vec3& screenPoint, Vec3& offset) {
    engine::World& world = engine::World::Current();
    Vec3 at = moved->WorldPosition();
    Vec2 screen = world.WorldToScreen({at.x, at.y}, moved);
    screenPoint = {screen.x, screen.y, at.z};
    Vec2 pointer = world.ScreenToWorld(engine::Input::PointerPosition(), moved);
    offset = at - Vec3{pointer.x, pointer.y, screenPoint.z};
}

void StudioDrag::Follow(engine::Object* moved, const Vec3& screenPoint, const Vec3& offset) {
    // No bounds: an object may leave the visible board.
    Vec2 pointer = engine::World::Current().ScreenToWorld(engine::Input::PointerPosition(), moved);
    moved->SetWorldPosition(Vec3{pointer.x, pointer.y, screenPoint.z} + offset);
}

void StudioDrag::BringToFront(engine::Object* moved) {
    // Every child of the board is in one of the three lists, so their counts
    // together name the last place.
    size_t count = SpriteManager::lst_CurrentBackDeco_StudioBasic.size() +
                   SpriteManager::lst_CurrentTextImage_StudioBasic.size() +
                   SpriteManager::lst_CurrentCharacter_StudioBasic.size();
    moved->SetSiblingIndex(static_cast<int>(count));
}
