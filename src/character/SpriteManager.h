#pragma once

#include <array>
#include <vector>

#include "character/BaseCategories.h"
#include "character/CharacterTables.h"
#include "character/PartsType.h"
#include "character/SpriteCatalogue.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Picture.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/World.h"

class BeautyButtonManager;
class CharacterImage;
struct CharacterSlot;
class DecoObject;
class SpriteInfo;
class UIFrameManager;
class UIManager;
class UIPartsList;
class eyeLineAnimation;

// The character model: the picture catalogue (the fields of SpriteCatalogue),
// the current character of the editor and the operations that change it.
class SpriteManager : public engine::Component, public SpriteCatalogue {
public:
    enum E_GAMESCENE { NORMAL = 0, STUDIO_BASIC = 1, STUDIO_SPECIAL = 2 };

    // ---- the single character model ----
    static inline SpriteManager* _incetance = nullptr;

    // ---- the current character (class-wide, lives for the whole run) ----
    static inline std::array<int, kBasePartsCount> m_iCurrentBasePartsIndex =
        CharacterTables::kStartBaseParts;
    static inline std::vector<int> lst_iCurrentAccPartsIndex;
    static inline std::vector<int> lst_iCurrentEtcPartsIndex;
    static inline int m_iCurrentHairColor = CharacterTables::kStartHairColor;
    static inline std::array<int, 2> m_iCurrentLensColor = CharacterTables::kStartLensColor;
    static inline int m_iCurrentLensSelectNum = 0;
    static inline int m_iCurrentTextColor = CharacterTables::kStartTextColor;
    static inline int m_iCurrentBgItemReversal = 0;

    int iClothTopDepthState = CharacterTables::kStartTopDepth;
    E_GAMESCENE e_GameScene = NORMAL;

    // ---- the basic studio's board (class-wide; filled by the studio) ----
    // The studios' canvases (shown in their studio) and the basic studio's
    // board, whose direct children are the placed objects.
    engine::Ref<engine::Object> t_Panel_Canvas_StudioBasic;
    engine::Ref<engine::Object> t_Panel_Canvas_StudioSpecial;
    engine::Ref<engine::Object> t_Panel_StudioBasicContainer;
    static inline std::vector<engine::Ref<CharacterImage>> lst_CurrentCharacter_StudioBasic;
    static inline std::vector<engine::Ref<DecoObject>> lst_CurrentBackDeco_StudioBasic;
    static inline std::vector<engine::Ref<engine::Object>> lst_CurrentTextImage_StudioBasic;

    // ---- colour tables ----
    static const std::array<engine::Color, 15> color_EyeLine;
    static const std::array<engine::Color, 15> color_MouthBG;
    static const std::array<engine::Color, 15> color_MakeUpDot;
    static const std::array<engine::Color, 15> color_MakeUpImage01;
    // Indexed by hair colour number - 1.
    static const std::array<engine::Color, 16> color_HairOutLine;
    static const std::array<engine::Color, 8> color_Text;

    // ---- wiring ----
    engine::Ref<SpriteInfo> _spriteInfo;
    engine::Ref<UIManager> _uiManager;  // empty: the class-wide screen manager
    engine::Ref<UIFrameManager> _uiFrameManager;
    engine::Ref<UIPartsList> _uiPartsList_ACC;
    engine::Ref<UIPartsList> _uiPartsList_ETC;
    engine::Template sprite_AccPrefeb;
    engine::Template sprite_EtcPrefeb;
    engine::Template _characterImagePrefeb;
    // The selection mark of the button chosen last in each category.
    std::array<engine::Ref<engine::Object>, 20> g_ItemEnableListButton;
    // Studio text-tab pictures that preview the current text colour.
    std::vector<engine::Ref<engine::Picture>> _TextUIColor;

    // ---- the editor character (the same images as _mainCharacterImage's) ----
    engine::Ref<engine::Object> t_Character;
    engine::Ref<CharacterImage> _mainCharacterImage;
    engine::Ref<eyeLineAnimation> _eyeLineAnimation;
    engine::Ref<engine::Picture> sprite_BodySkin;
    engine::Ref<engine::Picture> sprite_EyeBG;
    engine::Ref<engine::Picture> sprite_EyeLine;
    std::array<engine::Ref<engine::Picture>, 2> sprite_Lens;
    engine::Ref<engine::Picture> sprite_Brow;
    engine::Ref<engine::Picture> sprite_Mouth;
    engine::Ref<engine::Picture> sprite_MouthLose;
    engine::Ref<engine::Picture> sprite_MakeUp;
    engine::Ref<engine::Picture> sprite_FrontHair_OutLIne;
    engine::Ref<engine::Picture> sprite_FrontHair;
    engine::Ref<engine::Picture> sprite_BackHair;
    engine::Ref<engine::Picture> sprite_ClothTop;
    engine::Ref<engine::Picture> sprite_ClothPants;
    engine::Ref<engine::Picture> sprite_ClothSkirt;
    engine::Ref<engine::Picture> sprite_ClothOnepiece;
    engine::Ref<engine::Picture> sprite_ClothVest;
    engine::Ref<engine::Picture> sprite_ClothOuter;
    engine::Ref<engine::Picture> sprite_ClothSocks;
    engine::Ref<engine::Picture> sprite_ClothShoes;

    // The colour (r/255, g/255, b/255, 1).
    static constexpr engine::Color SetColor(int r, int g, int b) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, 1.0f};
    }

    // Points the editor fields at a character's layers (the scene's editor character).
    void SetEditorCharacter(CharacterImage* character);

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

    // Recolours the text colour previews with the current text colour.
    void SetTextColor();

    // ---- editor setters: each stores its item and paints it (BaseCategories) ----
    void SetCharacter_BodySkin(int _itemIndex);
    void SetCharacter_EyeLine(int _itemIndex);
    void SetCharacter_Lens(int _itemIndex, std::array<int, 2> _colorIndex);
    void SetCharacter_Brow(int _itemIndex);
    void SetCharacter_Mouth(int _itemIndex);
    void SetCharacter_MakeUp(int _itemIndex);
    void SetCharacter_FrontHair(int _itemIndex, int _colorIndex);
    void SetCharacter_BackHair(int _itemIndex, int _colorIndex);
    void SetCharacter_ClothTop(int _itemIndex);
    void SetCharacter_ClothPants(int _itemIndex);
    void SetCharacter_ClothSkirt(int _itemIndex);
    void SetCharacter_ClothOnepiece(int _itemIndex);
    void SetCharacter_ClothVest(int _itemIndex);
    void SetCharacter_ClothOuter(int _itemIndex);
    void SetCharacter_ClothSocks(int _itemIndex);
    void SetCharacter_ClothShoes(int _itemIndex);

    // Puts the item on the editor character, or takes it off when the button already wears it.
    void SetCharacter_Acc(int _itemIndex, BeautyButtonManager* _buttonManager);
    void SetCharacter_Etc(int _itemIndex, BeautyButtonManager* _buttonManager);
    // Adds the item's image to another character, given its layer container.
    void SetCharacter_Acc(int _itemIndex, engine::Object* _character);
    void SetCharacter_Etc(int _itemIndex, engine::Object* _character);
    void SetCharacter_AccAllReset();
    void SetCharacter_EtcAllReset();

    // Paints a base category's current item again in the current colours; the
    // painter runs for item 0 too (a colour change reorders hidden hair layers).
    void RepaintBaseCategory(PartsType _partsType);

    // Chooses an item in the editor as if its button had been tapped.
    void SetClickItem(PartsType _partsType, int _itemIndex);
    void SetEnableButton(PartsType _partsType, UIPartsList* _uiPartsList, int _itemIndex);
    // One category 0..17, or 100 for all.
    void SetCharacterPartsReset(int _partsIndex);

    // ---- the basic studio's board (SpriteManager_Studio.cpp) ----
    // Shown only while a board object is dragged.
    std::vector<engine::Ref<engine::Object>> g_TrashPoint;
    engine::Template _BackDecoPrefeb;
    engine::Template _TextImagePrefeb;
    engine::Template _TextBoxPrefeb;
    // The board's background picture.
    engine::Ref<engine::Picture> sprite_Pattern;
    // The item of the background pattern on show.
    int iCurrentPattern = 0;
    // The picture of the decoration and of the text image placed last.
    engine::Ref<engine::Picture> sprite_BackgroundDeco;
    engine::Ref<engine::Picture> sprite_TextImage;
    // The animation kind of each decoration item (see DecoObject::iDecoType).
    static const std::array<int, 100> iBackDeco_Type;

    // A copy of the saved character of a slot, on the board.
    void SetCharacterCopy_BasicStudio(int _slotIndex);
    // A copy of the saved character of a slot, in the frame place last tapped.
    void SetCharacterCopy_SpecialStudio(int _slotIndex);
    // The same with the character given by its record (a picture's recipe); the copy, or null.
    CharacterImage* SetCharacterCopy_BasicStudio(const CharacterSlot& _record);
    CharacterImage* SetCharacterCopy_SpecialStudio(const CharacterSlot& _record);
    void SetCharacter_BackDeco(int _itemIndex, BeautyButtonManager* _buttonManager);
    void SetCharacter_Pattern(int _itemIndex);
    void SetCharacter_TextBox(BeautyButtonManager* _buttonManager);
    void SetCharacter_TextImage(int _itemIndex, BeautyButtonManager* _buttonManager);
    void OnTrashPoint();
    void OffTrashPoint();
    // The placing steps without the random spot (the caller places the
    // object), also used to put an undone board back; null when nothing was placed.
    DecoObject* PlaceBackDeco(int _itemIndex, bool mirrored);
    DecoObject* PlaceTextImage(int _itemIndex, int textColor);
    engine::Object* PlaceTextBox(int textColor);

    // The editor's screen manager: the wired one, else the class-wide one.
    UIManager* ScreenManager() const;
    SpriteInfo* Painter() const;

private:
    // Clears one kind of board object (1..4, or 100 for all).
    void ResetStudioBasic(int _partsIndex);
    // Stores the item of a base category, then paints it in these colours,
    // or hides the category's layers for item 0 (its row says which).
    void SetBaseItem(PartsType category, int item, int hairColour, std::array<int, 2> lensColour);
    // Paints one base category of the editor character in the current colours.
    void PaintBaseCategory(PartsType category, int item);
    void HideRememberedMark(PartsType category);
    void AddItemImage(bool acc, int item, engine::Object* container, CharacterImage* character,
                      BeautyButtonManager* button);
};
