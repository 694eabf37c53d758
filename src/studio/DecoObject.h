#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Ref.h"

// A decoration or a text image placed on the basic studio's board.
class DecoObject : public engine::Component {
public:
    // 0 still, 1 bobs up and down, 2 cycles through its pictures.
    int iDecoType = 0;
    // Index into the model's decoration sets (text images: into the text pictures).
    int iDecoIndex = 0;
    engine::Ref<engine::Object> t_transform;  // what the bobbing moves
    engine::Ref<engine::Picture> sprite_Image;
    // Where t_transform rests; the bobbing moves between here and 2.5 lower.
    engine::Vec3 v3_originPos{};
};
