#pragma once

#include <string>

namespace engine {
class Object;
}
class ContentManifest;
class SpriteManager;
class UIManager;
class UIStudioCharacterList;

// Lays out the character slots of the game scene and wires them to the
// screen manager: the slot window with its 40 entries, its load, overwrite
// and delete confirmations, the save prompt before the studio with its
// slot-full notice, the two top-bar buttons that open them, and the basic
// studio's list of saved characters. docs/scene-names.md lists the names.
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
    static constexpr float kEntryWidth = 228, kEntryHeight = 404;
    static constexpr float kEntryPitchX = 234, kEntryPitchY = 412;
    static constexpr int kColumns = 3;
    // The name field of an entry.
    static constexpr float kNameWidth = 212, kNameHeight = 44, kNameY = 172;
};
