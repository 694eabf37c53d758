#pragma once

#include "engine/CanvasGroup.h"
#include "studio/StudioDrag.h"

// Moves a character copy on the board with the pointer.
class Draggable_Character : public StudioDrag {
public:
    // Its ray blocking goes off during a drag, for the whole character at once.
    engine::Ref<engine::CanvasGroup> _canvasGroup;

protected:
    void SetPointerHits(bool on) override {
        if (engine::CanvasGroup* g = _canvasGroup.Get()) g->blocksRaycasts = on;
    }
};
