#pragma once

namespace engine {
class Object;
}
class ContentManifest;
class SpriteManager;
class UIManager;
class UndoManager;

// The undo manager and its buttons: undo, redo and randomize on the editor's
// stage (they go with its top bar), undo and redo over the basic studio's
// tabs (they go with its bottom panel, so a capture never shows them).
namespace UndoLayout {
UndoManager* Build(engine::Object* scene, const ContentManifest& content, SpriteManager& model,
                   UIManager& screens);
}
