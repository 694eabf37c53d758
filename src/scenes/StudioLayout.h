#pragma once

#include <array>

#include "scenes/EditorLayout.h"

namespace engine {
class Object;
}
class ContentManifest;
class DropZone_Trash;
class UIFrameManager;

// Lays out both studios and wires them to the model: the studio camera and
// the world it looks at (the basic studio's background and board, the special
// studio's frame screens), the templates of the board's objects, and the
// studios' bottom panels with their tabs, item lists, text colour chips,
// mirror button, trash zone and clear buttons. docs/scene-names.md lists the names.
class StudioLayout {
public:
    struct Built {
        engine::Object* world = nullptr;
        engine::Object* basicCanvas = nullptr;    // t_Panel_Canvas_StudioBasic
        engine::Object* specialCanvas = nullptr;  // t_Panel_Canvas_StudioSpecial
        engine::Object* basicPanel = nullptr;     // g_Panel_Bttom_StudioBasic
        engine::Object* specialPanel = nullptr;   // g_Panel_Bttom_StudioSpecial
        UIFrameManager* frames = nullptr;
        DropZone_Trash* trash = nullptr;
        engine::Object* mirror = nullptr;  // g_BgItemLRBTN
        // By tab number: basic 1..4, special 11..13.
        std::array<engine::Object*, 5> basicPages{};
        std::array<engine::Object*, 14> specialPages{};
        std::array<engine::Object*, 5> basicTabs{};
        std::array<engine::Object*, 14> specialTabs{};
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
