#pragma once

#include <string>
#include <utility>

#include "engine/Button.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"

// Small builders every layout of the game scene uses (layout units: the
// 720 x 1280 screen, y up, origin in the middle).
namespace LayoutKit {

inline const engine::Color kInk{0.30f, 0.24f, 0.32f, 1};

engine::Object* Node(const std::string& name, engine::Object* parent, engine::Vec2 position,
                     engine::Vec2 size = {0, 0});
engine::Picture* AddPicture(engine::Object* o, engine::SpriteRef sprite, bool hit = false,
                            engine::Color color = engine::Color::White());
engine::Picture* PictureNode(const std::string& name, engine::Object* parent, engine::SpriteRef sprite,
                             engine::Vec2 position, engine::Vec2 size, bool hit = false);
// A single-line label (no wrapping) unless wrap is asked for.
engine::TextLabel* Label(const std::string& name, engine::Object* parent, const std::string& text,
                         engine::Vec2 position, engine::Vec2 size, int fontSize, engine::Color color = kInk,
                         bool wrap = false);
// A plain 4 x 4 picture of one colour, tinted by its picture's colour.
engine::SpriteRef Solid(const char* name);
// A hidden picture (a selection mark, a badge).
engine::Object* Mark(const char* name, engine::Object* parent, engine::SpriteRef sprite,
                     engine::Vec2 position, engine::Vec2 size);

template <class Fn>
engine::Button* OnPress(engine::Object* o, Fn fn) {
    auto* b = o->AddComponent<engine::Button>();
    b->AddListener(std::move(fn));
    return b;
}

// Calls a member of a component on press, as long as the component lives.
template <class C, class Fn>
engine::Button* Bind(engine::Object* o, C* component, Fn fn) {
    engine::Ref<C> ref(component);
    return OnPress(o, [ref, fn] {
        if (C* c = ref.Get()) fn(*c);
    });
}

}  // namespace LayoutKit
