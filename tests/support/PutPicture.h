#pragma once

#include <utility>

#include "engine/Object.h"
#include "engine/Picture.h"

// A picture of the given size at a place, under a parent or at the top.
inline engine::Object* PutPicture(const char* name, engine::SpriteRef sprite, engine::Vec2 pos,
                                  engine::Vec2 size, engine::Object* parent = nullptr) {
    engine::Object* o = engine::Object::Create(name, parent);
    o->localPosition = {pos.x, pos.y, 0};
    o->size = size;
    o->AddComponent<engine::Picture>()->sprite = std::move(sprite);
    return o;
}
