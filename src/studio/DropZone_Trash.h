#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class SpriteManager;

// The studio's trash zone: a board object dropped on it is thrown away, and
// its clear button clears the kind of the list tab now shown.
class DropZone_Trash : public engine::Component {
public:
    engine::Ref<SpriteManager> _spriteManager;
    // The list tab now shown, written by the screen manager: 1 characters,
    // 2 decorations, 3 background, 4 texts; 11 to 13 the frame kinds.
    int iTapIndex = 0;

    void OnCreated() override;
    unsigned PointerHooks() const override { return engine::kDrop; }
    void OnDrop(const engine::PointerEvent& e) override;
    // Throws a board object away as a drop here does (the dragged part: a
    // text box's body). False, with a log line, for what the trash takes not.
    bool Throw(engine::Object* dragged);
    // The clear button.
    void SetClick();

private:
    SpriteManager* Model() const;
};
