#pragma once

#include <string>

#include "character/PartsType.h"
#include "engine/Math.h"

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

    // Where the editor character stands and how large it is drawn (upright screens).
    static constexpr float kCharacterX = 0;
    static constexpr float kCharacterY = -170;
    static constexpr float kCharacterScale = 1.6f;

    // Where the editor's pieces go on a screen of the given size, in layout
    // units (the camera always shows 1280 of them from top to bottom). A
    // screen taller than wide, or square, keeps the upright layout; a wider
    // one stands the character on the left and puts the tabs, chips and lists
    // on the right, drawn larger so that they stay readable.
    struct Arrangement {
        bool sideBySide = false;
        float viewWidth = 720;  // what the screen shows across
        engine::Vec2 characterAt{kCharacterX, kCharacterY};
        float characterScale = kCharacterScale;
        float barWidth = 720;  // the top bar
        engine::Vec2 panelAt;  // the centre of the panel of tabs and lists
        float panelScale = 1;
        float panelHeight = 0;  // in the panel's own units; it is always 720 wide
    };
    static Arrangement Arrange(int screenWidth, int screenHeight);
    // Places the editor for the screen now, the top bar's menus too; the
    // scene calls it once every layout is built. Later the editor follows
    // the screen by itself, a frame after its size changes.
    static void FitToScreen(engine::Object* scene);
};
