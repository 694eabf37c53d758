#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class DropZone_Trash;
class GameManager;
class SpriteManager;
class UIPartsList;
class UICharacterList;
class UICharacterListInfo;

// The screen manager of the game scene. It holds the editor's panels, tabs,
// lists and small buttons and switches between the category tabs; the studio
// screens and the windows join it as they are built.
class UIManager : public engine::Component {
public:
    static inline UIManager* _uiManager = nullptr;

    static constexpr int kEditorTabCount = 18;

    // ---- panels ----
    engine::Ref<engine::Object> g_Panel_TopMainMenu;
    engine::Ref<engine::Object> g_Panel_Bttom_DecoView;
    engine::Ref<engine::Object> g_GameExitPopup;

    // The editor's lists, indexed by part category 0..17.
    std::array<engine::Ref<UIPartsList>, kEditorTabCount> _uiPartList;
    // Each category's list panel and its tab's selected mark, by category.
    std::array<engine::Ref<engine::Object>, kEditorTabCount> g_uiBeautyTabList;
    std::array<engine::Ref<engine::Object>, kEditorTabCount> g_uiBeautyTabSelectButton;
    // The studios' lists by tab number; entries may be empty.
    std::vector<engine::Ref<UIPartsList>> _uiPartList_Basic;
    std::vector<engine::Ref<UIPartsList>> _uiPartList_Special;

    // ---- colour pickers and the editor's small buttons ----
    engine::Ref<engine::Object> g_HairColorChip;
    engine::Ref<engine::Object> g_LensColorChip;
    engine::Ref<engine::Object> g_TextColorChip;
    engine::Ref<engine::Object> g_ClothTopDepthBTN;
    engine::Ref<engine::Object> g_LensSelectBTN;
    // The lens-select button's three state pictures (both, left, right).
    std::array<engine::Ref<engine::Object>, 3> g_LensSelectButtonImage;

    // ---- wired components ----
    engine::Ref<GameManager> _gameManager;
    engine::Ref<SpriteManager> _spriteManager;
    // Keeps the tab now shown (the studio reads it too).
    engine::Ref<DropZone_Trash> _dropZone_Trash;

    void OnCreated() override;
    void OnDestroyed() override;
    // The device back key closes the front-most popup, else toggles the quit popup.
    void OnUpdate() override;

    // Shows the editor tab n (1..18): its list, its selected mark and the
    // pickers and buttons that belong to it.
    void SetBeautyList(int n);
    // The editor list of tab n is left: its new marks go.
    void SetHideBeautyList(int n);

    void ShowGameExitPopup();
    void SetGameExit();

    // ---- character slots: the slot window, its confirmations and the save
    // before the studio ----
    engine::Ref<engine::Object> g_uiCharacterList;
    engine::Ref<engine::Object> g_uiStudioSelect;
    engine::Ref<engine::Object> g_CharacterSavePopup;
    engine::Ref<engine::Object> g_CharacterSlotFullPopup;
    engine::Ref<engine::Object> g_CharacterListLoadPopup;
    engine::Ref<engine::Object> g_CharacterListSavePopup;
    engine::Ref<engine::Object> g_CharacterListDeletePopup;
    engine::Ref<UICharacterList> _uiCharacterList;
    // The entry a pending load, overwrite or delete applies to.
    engine::Ref<UICharacterListInfo> _loadCharListInfo;
    engine::Ref<UICharacterListInfo> _saveCharListInfo;
    engine::Ref<UICharacterListInfo> _deleteCharListInfo;

    void ShowCharacterList();
    void HideCharacterList();
    void ShowCharSavePopup();
    void HideCharSavePopup();
    void HidePopup_CharSlotFull();
    void ShowCharacterList_LoadPopup(UICharacterListInfo* row);
    void ShowCharacterList_Load();
    // An empty slot is saved into at once; a full one asks first.
    void ShowCharacterList_SavePopup(UICharacterListInfo* row);
    // bOneSave: the direct save of an empty slot (no second click, no popup to close).
    void ShowCharacterList_Save(bool bOneSave);
    void ShowCharacterList_DeletePopup(UICharacterListInfo* row);
    void ShowCharacterList_Delete();
    // "Move after saving" and "Move without saving".
    void ShowStudioSelect_SAVE();
    void ShowStudioSelect_NOSAVE();
    // The slot panels the back key closes, front first.
    std::vector<engine::Ref<engine::Object>> SlotBackKeyPanels() const;

private:
    static void Show(const engine::Ref<engine::Object>& o, bool shown);
    static bool Shown(const engine::Ref<engine::Object>& o);
};
