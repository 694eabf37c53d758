#pragma once

#include <string>

#include "character/PartsType.h"

namespace engine {
class Object;
struct Sprite;
}  // namespace engine
class CharacterImage;
class ContentManifest;
class SpriteInfo;
class SpriteManager;
class UIButtonManager;
class UIManager;
class UIPartsList;

// Lays out the character editor of the game scene at 720 x 1280 (y up,
// origin in the middle) and wires it to the model and the screen manager:
// the editor character, the 18 category tabs with their item lists, the
// colour chips and the two small buttons. docs/scene-names.md lists the names.
class EditorLayout {
public:
    struct Parts {
        SpriteManager* model = nullptr;
        SpriteInfo* info = nullptr;
        UIManager* screens = nullptr;
        UIButtonManager* buttons = nullptr;
    };
    static void Build(engine::Object* scene, const ContentManifest& content, const Parts& parts);
    // Puts the body and the eye white of a freshly built character where the pictures expect them.
    static void PrepareCharacter(CharacterImage& character, const ContentManifest& content,
                                 SpriteManager& model);
    // A scrolling grid of a category's item buttons filling page (any category, studios' too).
    static UIPartsList* BuildItemList(engine::Object* page, PartsType type, const std::string& listName,
                                      const ContentManifest& content, const Parts& parts);

    // Sizes and places an item button's picture so that the part of it that
    // shows fills the button's picture area, centred.
    static void FitThumbnail(engine::Object& image, const engine::Sprite& sprite);

    // "FRONT_HAIR_12".
    static std::string ItemButtonName(PartsType type, int itemIndex);
    // "HAIRCOLOR_07" for the chip that stores colour number 7.
    static std::string ColorChipName(const char* kind, int colourNumber);
    // The field-named entry of an array: "g_uiBeautyTabList_6".
    static std::string EntryName(const char* field, int index);

    // Where the editor character stands and how large it is drawn.
    static constexpr float kCharacterX = 0;
    static constexpr float kCharacterY = -170;
    static constexpr float kCharacterScale = 1.6f;
};
