#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class SpriteManager;

// The studio's trash zone. For now it only keeps the list tab now shown,
// which the screen manager writes for the editor as well.
class DropZone_Trash : public engine::Component {
public:
    engine::Ref<SpriteManager> _spriteManager;
    int iTapIndex = 0;
};
