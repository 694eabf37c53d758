/*
 * Adds keyboard play to a scene: one component with its links to the managers, and a focus ring of
 * four tinted bars below it.
 */
#include "scenes/KeysLayout.h"

#include "app/GameManager.h"
#include "app/KeyboardPlay.h"
#include "app/UIManager.h"
#include "character/SpriteManager.h"
#include "scenes/LayoutParts.h"

using engine::Object;
using namespace layout;

void KeysLayout::Build(Object* scene, const Wiring& wiring) {
    Object* host = Node("_keyboardPlay", scene, {0, 0});
    auto* keys = host->AddComponent<KeyboardPlay>();
    // These three may be null: the intro passes an empty wiring.
    keys->_uiManager = wiring.screens;
    keys->_gameManager = wiring.game;
    keys->_spriteManager = wiring.model;

    // A bright ring that no pointer ever hits; KeyboardPlay sizes its four bars.
    Object* ring = Node("g_FocusRing", host, {0, 0});
    const engine::Color kRing{0.16f, 0.47f, 0.98f, 1};
    for (const char* side : {"Top", "Bottom", "Left", "Right"})
        AddPicture(Node(side, ring, {0, 0}, {1, 1}), Solid("focus_ring"), false, kRing);
    keys->g_FocusRing = ring;
}
