#pragma once

#include "engine/Picture.h"
#include "studio/StudioDrag.h"

// Moves a decoration or a text image on the board with the pointer.
class Draggable : public StudioDrag {
public:
    // The picture whose pointer hits go off during a drag.
    engine::Ref<engine::Picture> sprite_Image;

protected:
    void SetPointerHits(bool on) override {
        if (engine::Picture* p = sprite_Image.Get()) p->hitTarget = on;
    }
};
