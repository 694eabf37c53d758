#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class DropZone_Trash;
class GameManager;
class SpriteManager;
class UICharacterList;
class UICharacterListInfo;
class UIPartsList;
class UIShopManager;

// Where the hashtag links and our other app's store page point.
struct LinkSettings {
    std::string twitterHost = "mobile.twitter.com";
    std::string instagramHost = "www.instagram.com";
    // Our other app's store page: host, path and its app id (sent as id=...).
    std::string otherAppHost = "play.google.com";
    std::string otherAppPath = "/store/apps/details";
    std::string otherAppId = "com.velumi.dressup2";
};

// The screen manager of the game scene. The scene is one screen whose panels
// are shown and hidden to form the editor, the two studios, the windows and
// the popups; this holds them all and has one operation per button. It is
// also the only place the scene mode changes (studio entry and exit), and it
// answers the device back key.
class UIManager : public engine::Component {
public:
    static inline UIManager* _uiManager = nullptr;

    static constexpr int kEditorTabCount = 18;
    // Basic studio tabs 1..4 and special studio tabs 11..13 index these lists directly.
    static constexpr int kBasicTabCount = 5;
    static constexpr int kSpecialTabCount = 14;

    using ObjectRef = engine::Ref<engine::Object>;

    // ---- top bar ----
    ObjectRef g_TopMainList;
    ObjectRef g_MainListBTN;  // turned 180 degrees while the main list is open
    ObjectRef g_TopMenuList;
    ObjectRef Button_IconMain;
    ObjectRef Image_MainList;
    ObjectRef Button_IconMenu;
    ObjectRef Image_MenuList;

    // ---- windows ----
    ObjectRef g_uiOption;
    ObjectRef g_uiShop;
    ObjectRef g_uiCharacterList;
    ObjectRef g_uiStudioSelect;
    ObjectRef g_uiStudioBasic;  // the top bar of both studios
    ObjectRef g_uiStudioCamera;
    ObjectRef g_Panel_BottomCameraScene;

    // ---- panels ----
    ObjectRef g_Panel_TopMainMenu;
    ObjectRef g_Panel_Top02;
    ObjectRef g_Panel_Bttom_DecoView;
    ObjectRef g_Panel_Bttom_StudioBasic;
    ObjectRef g_Panel_Bttom_StudioBasic_Main;
    ObjectRef g_Panel_Bttom_StudioBasic_MainList;
    ObjectRef g_Panel_Bttom_StudioSpecial;
    ObjectRef g_Panel_Bttom_StudioSpecial_Main;
    ObjectRef g_Panel_Bttom_StudioSpecial_MainList;
    ObjectRef g_Panel_Bottom_Common;
    ObjectRef g_StudioBasic_ListDownBTN;
    ObjectRef g_StudioBasic_ListUpBTN;
    ObjectRef g_StudioSpecial_ListDownBTN;
    ObjectRef g_StudioSpecial_ListUpBTN;
    ObjectRef g_StudioCamera;  // the studio's camera button
    ObjectRef g_TouchCursur;   // the touch cursor layer, hidden while capturing

    // ---- category lists ----
    // The editor's lists, indexed by part category 0..17.
    std::array<engine::Ref<UIPartsList>, kEditorTabCount> _uiPartList;
    // Each category's list panel and its tab's selected mark, by category.
    std::array<ObjectRef, kEditorTabCount> g_uiBeautyTabList;
    std::array<ObjectRef, kEditorTabCount> g_uiBeautyTabSelectButton;
    // The studios' lists by tab number; entries may be empty.
    std::vector<engine::Ref<UIPartsList>> _uiPartList_Basic =
        std::vector<engine::Ref<UIPartsList>>(kBasicTabCount);
    std::vector<ObjectRef> g_uiBeautyTabList_Basic = std::vector<ObjectRef>(kBasicTabCount);
    std::vector<ObjectRef> g_uiBeautyTabSelectButton_Basic = std::vector<ObjectRef>(kBasicTabCount);
    std::vector<engine::Ref<UIPartsList>> _uiPartList_Special =
        std::vector<engine::Ref<UIPartsList>>(kSpecialTabCount);
    std::vector<ObjectRef> g_uiBeautyTabList_Special = std::vector<ObjectRef>(kSpecialTabCount);
    std::vector<ObjectRef> g_uiBeautyTabSelectButton_Special = std::vector<ObjectRef>(kSpecialTabCount);

    // ---- colour pickers and small buttons ----
    ObjectRef g_HairColorChip;
    ObjectRef g_LensColorChip;
    ObjectRef g_TextColorChip;
    ObjectRef g_ClothTopDepthBTN;
    ObjectRef g_LensSelectBTN;
    // The lens-select button's three state pictures (both, left, right).
    std::array<ObjectRef, 3> g_LensSelectButtonImage;
    ObjectRef g_BgItemLRBTN;

    // ---- popups ----
    ObjectRef g_CharacterSavePopup;
    ObjectRef g_CharacterSlotFullPopup;
    ObjectRef g_CharacterListLoadPopup;
    ObjectRef g_CharacterListSavePopup;
    ObjectRef g_CharacterListDeletePopup;
    ObjectRef g_CharacterResetPopup;
    ObjectRef g_SnsHashTagSharePopup;
    ObjectRef g_CommingSoonPopup;
    ObjectRef g_GameExitPopup;
    // The shop's draw result popup and its buy question; the shop lays them
    // out, the back key closes them.
    ObjectRef g_SpecialItemAdsPopup;
    ObjectRef g_ShopSpecialBuyPopup;
    // Says once a run that this session's changes will not be kept (the store
    // could not write its file); in front of everything else.
    ObjectRef g_StoreNoticePopup;

    // ---- wired components ----
    engine::Ref<GameManager> _gameManager;
    engine::Ref<SpriteManager> _spriteManager;
    engine::Ref<UICharacterList> _uiCharacterList;
    engine::Ref<UIShopManager> _uiShopManager;
    // Keeps the tab now shown (the studio reads it too).
    engine::Ref<DropZone_Trash> _dropZone_Trash;
    // The slot rows a pending load, overwrite or delete applies to.
    engine::Ref<UICharacterListInfo> _loadCharListInfo;
    engine::Ref<UICharacterListInfo> _saveCharListInfo;
    engine::Ref<UICharacterListInfo> _deleteCharListInfo;

    void OnCreated() override;
    void OnDestroyed() override;
    // Shows the store notice when the store already keeps changes in memory.
    void OnStart() override;
    // The device back key closes the front-most popup or window, else toggles the quit popup.
    void OnUpdate() override;

    // ---- windows and top bar ----
    void OnOffTopMainList();
    void OnOffTopMenuList();
    void ShowOption();
    void HideOption();
    void ShowShop();
    void HideShop();
    void ShowCharacterList();
    void HideCharacterList();
    void ShowCharSavePopup();
    void HideCharSavePopup();
    void ShowCharResetPopup();
    void HideCharResetPopup();
    void HidePopup_CharSlotFull();
    void HideStudioSelect();
    void ShowSNSHashTagPopup();
    void ShowCommingSoonPopup();
    void HideCommingSoonPopup();
    void ShowGameExitPopup();
    void SetGameExit();

    // ---- the slot window's popups ----
    void ShowCharacterList_LoadPopup(UICharacterListInfo* row);
    void ShowCharacterList_Load();
    void ShowCharacterList_SavePopup(UICharacterListInfo* row);
    void ShowCharacterList_Save(bool bOneSave);
    void ShowCharacterList_DeletePopup(UICharacterListInfo* row);
    void ShowCharacterList_Delete();

    // ---- studio entry and modes ----
    void ShowStudioSelect_SAVE();
    void ShowStudioSelect_NOSAVE();
    void GoStudioSelect_BASIC();
    void GoStudioSelect_SPECIAL();
    void HideStudioBasic();
    void SetStudioItemListUp(bool bSound);
    void SetStudioItemListDown();
    void SetStudioCameraScene();
    void RestunStudioBasicScene();

    // ---- category tabs ----
    // Editor tab n (1..18): its list, its selected mark and the pickers and buttons that belong to it.
    void SetBeautyList(int n);
    void SetBeautyList_BacicStudio(int n);
    // Special studio tab n (11..13); the frame of that tab starts empty.
    void SetBeautyList_SpecialStudio(int n);
    void SetHideBeautyList(int n);
    void SetHideBeautyList_BacicStudio(int n);

    // ---- others ----
    // Moves the top bar's pieces into place and the windows up by 116 (once per scene start).
    void SetTopUI();
    void SetSNSHashTag_Twitter();
    void SetSNSHashTag_Instagram();
    // Opens the store page of our other app and hides the given object (no click).
    void SetOtherDownload(engine::Object* object);
    void SetItemReversal();

    // The links' hosts; settings, so that a change needs no new build.
    static inline LinkSettings m_linkSettings;
    static std::string TwitterHashTagLink();
    static std::string InstagramHashTagLink();
    static std::string OtherDownloadLink();

    // Shows or hides a wired object; an empty reference is skipped.
    static void Show(const ObjectRef& o, bool shown);
    static bool Shown(const ObjectRef& o);
    // The popups and windows the back key closes, front-most first: the back
    // key closes the first of them that is open (and with none open, asks to
    // quit); keyboard play keeps its focus inside the front-most open one.
    static constexpr size_t kBackClosesCount = 14;
    std::array<const ObjectRef*, kBackClosesCount> BackCloses() const;

    // ---- the store notice ----
    // Opens the notice the first time in this run that the store keeps its
    // changes in memory only; later calls do nothing. True when it opened.
    bool ShowStoreNoticeIfMemoryOnly();
    void HideStoreNoticePopup();
    // Whether this run has shown the notice; a new run (GameBoot::Start) clears it.
    static inline bool m_bStoreNoticeShown = false;

private:
    SpriteManager* Model() const;
    void ShowStudioPanelsForMode(bool up);
};
