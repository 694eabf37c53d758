#include "scenes/UndoLayout.h"

#include "app/UIManager.h"
#include "app/UndoManager.h"
#include "character/SpriteManager.h"
#include "engine/Object.h"
#include "platform/ContentManifest.h"
#include "scenes/LayoutParts.h"

using engine::Object;
using engine::Vec2;

namespace {

constexpr float kButton = 64;

// The buttons of one screen, in a node of their own inside the panel they
// show and hide with: beside that panel's own buttons they would make one
// keyboard stop with them.
Object* Row(Object* panel) {
    return panel ? layout::Node("g_UndoButtons", panel, {0, 0}) : nullptr;
}

// A round button at a place on the screen (layout units).
Object* Button(const char* op, Object* panel, const ContentManifest& content, const char* picture, Vec2 at,
               UndoManager* undo, void (UndoManager::*press)()) {
    if (!panel) return nullptr;
    Object* b = layout::PictureNode(op, panel, content.Picture(picture), {0, 0}, {kButton, kButton}, true)
                    ->GetObject();
    b->SetWorldPosition({at.x, at.y, 0});
    layout::Bind(b, undo, [press](UndoManager& u) { (u.*press)(); });
    return b;
}

}  // namespace

UndoManager* UndoLayout::Build(Object* scene, const ContentManifest& content, SpriteManager& model,
                               UIManager& screens) {
    auto* undo = Object::Create("_undoManager", scene)->AddComponent<UndoManager>();
    undo->_spriteManager = &model;

    // The editor: down the left of the stage, under the top bar.
    Object* editor = Row(screens.g_Panel_TopMainMenu.Get());
    undo->g_EditorUndoBTN =
        Button("SetUndo", editor, content, "undo/undo", {-318, 520}, undo, &UndoManager::SetUndo);
    undo->g_EditorRedoBTN =
        Button("SetRedo", editor, content, "undo/redo", {-318, 444}, undo, &UndoManager::SetRedo);
    undo->g_RandomizeBTN =
        Button("SetRandomize", editor, content, "undo/random", {-318, 368}, undo, &UndoManager::SetRandomize);

    // The basic studio: at the lower left of the board, over its tabs.
    Object* board = Row(screens.g_Panel_Bttom_StudioBasic.Get());
    undo->g_BoardUndoBTN =
        Button("SetUndo", board, content, "undo/undo", {-318, -20}, undo, &UndoManager::SetUndo);
    undo->g_BoardRedoBTN =
        Button("SetRedo", board, content, "undo/redo", {-242, -20}, undo, &UndoManager::SetRedo);
    return undo;
}
