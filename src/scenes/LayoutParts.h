#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "app/Cs_Localization_UITEXT.h"
#include "app/UI_Localization_UITEXT.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Picture.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "platform/ContentManifest.h"

// The small building blocks every layout of the game scene uses: plain
// objects, pictures, one-line labels and buttons, in layout units (y up).
namespace layout {

inline const engine::Color kInk{0.30f, 0.24f, 0.32f, 1};

inline engine::Object* Node(const std::string& name, engine::Object* parent, engine::Vec2 position,
                            engine::Vec2 size = {0, 0}) {
    engine::Object* o = engine::Object::Create(name, parent);
    o->localPosition = {position.x, position.y, 0};
    o->size = size;
    return o;
}

inline engine::Picture* AddPicture(engine::Object* o, engine::SpriteRef sprite, bool hit = false,
                                   engine::Color color = engine::Color::White()) {
    auto* p = o->AddComponent<engine::Picture>();
    p->sprite = std::move(sprite);
    p->hitTarget = hit;
    p->color = color;
    return p;
}

inline engine::Picture* PictureNode(const std::string& name, engine::Object* parent, engine::SpriteRef sprite,
                                    engine::Vec2 position, engine::Vec2 size, bool hit = false) {
    return AddPicture(Node(name, parent, position, size), std::move(sprite), hit);
}

// A window's or a list's panel at any size. With the panel's nine pieces in
// the content its corners keep their size and its edges stretch one way
// only, so that a big window keeps the thin border of a small one; without
// them the whole panel picture is stretched. The pieces come first among the
// panel's children, under everything put on it.
inline engine::Picture* PanelNode(const std::string& name, engine::Object* parent,
                                  const ContentManifest& content, engine::Vec2 position, engine::Vec2 size,
                                  bool hit = false) {
    engine::SpriteRef centre = content.Picture("ui/panel_slice/c");
    if (!centre) return PictureNode(name, parent, content.Picture("ui/panel"), position, size, hit);
    engine::Picture* panel = PictureNode(name, parent, nullptr, position, size, hit);
    const float border =
        std::min({static_cast<float>(content.Border("panel_slice")), size.x / 2, size.y / 2});
    const char* const names[3][3] = {{"tl", "t", "tr"}, {"l", "c", "r"}, {"bl", "b", "br"}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const float x = col == 1 ? 0 : (col - 1) * (size.x - border) / 2;
            const float y = row == 1 ? 0 : (1 - row) * (size.y - border) / 2;
            const engine::Vec2 piece{col == 1 ? size.x - 2 * border : border,
                                     row == 1 ? size.y - 2 * border : border};
            PictureNode(std::string("Slice_") + names[row][col], panel->GetObject(),
                        content.Picture(std::string("ui/panel_slice/") + names[row][col]), {x, y}, piece);
        }
    return panel;
}

// One line unless wrap is asked for (a popup's message).
inline engine::TextLabel* Label(const std::string& name, engine::Object* parent, const std::string& text,
                                engine::Vec2 position, engine::Vec2 size, int fontSize,
                                engine::Color color = kInk, bool wrap = false) {
    auto* t = Node(name, parent, position, size)->AddComponent<engine::TextLabel>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->wrap = wrap;
    return t;
}

// The camera every scene is seen through: the whole 720 x 1280 layout.
inline engine::Object* MainCamera(engine::Color background) {
    engine::Object* camera = engine::Object::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 640;
    cam->backgroundColor = background;
    return camera;
}

inline engine::SpriteRef Solid(const char* name) {
    return engine::Sprite::Solid(name, 4, 4);
}

// A hidden picture (a selection mark, a badge).
inline engine::Object* Mark(const std::string& name, engine::Object* parent, engine::SpriteRef sprite,
                            engine::Vec2 position, engine::Vec2 size) {
    engine::Object* o = PictureNode(name, parent, std::move(sprite), position, size)->GetObject();
    o->SetActive(false);
    return o;
}

template <class Fn>
engine::Button* OnPress(engine::Object* o, Fn fn) {
    auto* b = o->AddComponent<engine::Button>();
    b->AddListener(std::move(fn));
    return b;
}

// Calls fn with the component on a press, as long as the component lives.
template <class C, class Fn>
engine::Button* Bind(engine::Object* o, C* component, Fn fn) {
    engine::Ref<C> ref(component);
    return OnPress(o, [ref, fn] {
        if (C* c = ref.Get()) fn(*c);
    });
}

// Under the quit question of a popup panel (600 x 340, its question in
// "Message"), the note that a character not saved is gone once the game ends.
inline void AddQuitNote(engine::Object* panel) {
    if (engine::Object* question = panel->Find("Message")) {
        question->localPosition = {0, 85, 0};
        question->size = {500, 100};
    }
    engine::TextLabel* note = Label("Note", panel, "", {0, -12}, {540, 64}, 22, kInk, true);
    note->bestFit = true;
    UI_Localization_UITEXT::On(note->GetObject(), Cs_Localization_UITEXT::kQuitNoteRow);
}

}  // namespace layout
