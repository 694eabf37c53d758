#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Ref.h"

// A decoration or a text image placed on the basic studio's board.
class DecoObject : public engine::Component {
public:
    // 0 still, 1 bobbing up and down, 2 cycling through its pictures.
    int iDecoType = 0;
    // Decorations: index into the model's c_HaveBackDeco; text images: into sprite_HaveTextImage.
    int iDecoIndex = 0;
    // What the bobbing moves (the picture, inside the placed object).
    engine::Ref<engine::Object> t_transform;
    engine::Ref<engine::Picture> sprite_Image;
    // Where t_transform rests: its local position when the object first became active.
    engine::Vec3 v3_originPos{};

    void OnCreated() override;
};
