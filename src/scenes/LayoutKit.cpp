/*
 * Creates the objects, pictures, labels and marks that layouts are put together from. Node makes
 * the named and placed object; the picture and label builders start from it, add one component and
 * return that component, so the caller can go on setting its fields.
 */
#include "scenes/LayoutKit.h"

namespace LayoutKit {

using engine::Object;
using engine::Picture;
using engine::Vec2;

Object* Node(const std::string& name, Object* parent, Vec2 position, Vec2 size) {
    Object* o = Object::Create(name, parent);
    o->localPosition = {position.x, position.y, 0};
    o->size = size;
    return o;
}

Picture* AddPicture(Object* o, engine::SpriteRef sprite, bool hit, engine::Color color) {
    auto* p = o->AddComponent<Picture>();
    p->sprite = std::move(sprite);
    p->hitTarget = hit;
    p->color = color;
    return p;
}

// The sprite reference is passed by value and moved on into the picture.
Picture* PictureNode(const std::string& name, Object* parent, engine::SpriteRef sprite, Vec2 position,
                     Vec2 size, bool hit) {
    return AddPicture(Node(name, parent, position, size), std::move(sprite), hit);
}

engine::TextLabel* Label(const std::string& name, Object* parent, const std::string& text, Vec2 position,
                         Vec2 size, int fontSize, engine::Color color, bool wrap) {
    auto* t = Node(name, parent, position, size)->AddComponent<engine::TextLabel>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->wrap = wrap;
    return t;
}

engine::SpriteRef Solid(const char* name) {
    return engine::Sprite::Solid(name, 4, 4);
}

// Built active and then switched off, so the returned object shows only once it is activated.
Object* Mark(const char* name, Object* parent, engine::SpriteRef sprite, Vec2 position, Vec2 size) {
    Picture* p = PictureNode(name, parent, std::move(sprite), position, size);
    p->GetObject()->SetActive(false);
    return p->GetObject();
}

}  // namespace LayoutKit
