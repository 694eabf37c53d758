#pragma once

#include <string>

namespace engine {
class Object;
}
class ContentManifest;
class SpriteManager;
class UIManager;
class UIStudioCharacterList;

// Fills the shell's slot window with the slot list (40 entries, each with its
// preview, name field and buttons) and the basic studio's characters page
// with the list of saved characters, and wires them to the screen manager.
// docs/scene-names.md lists the names.
class SlotLayout {
public:
    struct Parts {
        SpriteManager* model = nullptr;
        UIManager* screens = nullptr;
    };
    static void Build(engine::Object* scene, const ContentManifest& content, const Parts& parts);

    // "UICharacterListInfo_07" for the slot list's entry of slot 7.
    static std::string EntryName(int slot);
    // "UIStudioCharacterInfo_07".
    static std::string StudioEntryName(int slot);

    // An entry of the slot list, in layout units; three to a row.
    static constexpr float kEntryWidth = 198, kEntryHeight = 404;
    static constexpr float kEntryPitchX = 204, kEntryPitchY = 412;
    static constexpr int kColumns = 3;
    // The name field of an entry.
    static constexpr float kNameWidth = 184, kNameHeight = 44, kNameY = 172;
};
