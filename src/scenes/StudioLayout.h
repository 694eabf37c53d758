#pragma once

#include <array>

#include "scenes/EditorLayout.h"

namespace engine {
class Object;
}
class ContentManifest;
class DropZone_Trash;
class UIFrameManager;

// Fills the studio screens the shell laid out and wires them to the model:
// the basic studio's background, the templates of the board's objects, the
// special studio's frame pictures, places and labels, the item lists of both
// studios' tabs, the text colour chips, the trash zone with its markers and
// the clear button. docs/scene-names.md lists the names.
class StudioLayout {
public:
    struct Built {
        engine::Object* basicCanvas = nullptr;    // t_Panel_Canvas_StudioBasic
        engine::Object* specialCanvas = nullptr;  // t_Panel_Canvas_StudioSpecial
        engine::Object* basicPanel = nullptr;     // g_Panel_Bttom_StudioBasic
        engine::Object* specialPanel = nullptr;   // g_Panel_Bttom_StudioSpecial
        UIFrameManager* frames = nullptr;
        DropZone_Trash* trash = nullptr;
    };

    // Builds after the editor (it takes over the editor's trash zone).
    static Built Build(engine::Object* scene, const ContentManifest& content,
                       const EditorLayout::Parts& parts);

    // The studio world lies far from the screen's own objects, so only the studio camera sees it.
    static constexpr float kWorldX = 20000;
    // World units per layout unit: the studio camera's near size shows 1280 layout units.
    static constexpr float kWorldScale = 8.0f / 640.0f;
    // Where a copy stands in its frame place relative to the copy's own origin, and how much of the place it
    // fills.
    static constexpr float kCopyCentreY = 125, kCopyHeight = 300, kCopyWidth = 220;
};
