/*
 * Switches the game's screens by turning scene objects on and off, mostly through Show, which
 * skips missing ones. The model's scene mode steers the studio code: entering or leaving a studio
 * sets it first, and the panel and camera methods read it back. Choosing a tab also writes its
 * number to the drop zone, where reopening the studio list looks it up. The slot window works in
 * two calls: a popup call remembers the row, and the confirming call acts on it.
 */
#include "app/UIManager.h"

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "app/GameManager.h"
#include "app/Sound_EffectManager.h"
#include "app/UndoManager.h"
#include "character/BeautyButtonManager.h"
#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "persistence/UICharacterList.h"
#include "persistence/UICharacterListInfo.h"
#include "studio/DropZone_Trash.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"
#include "util/Uri.h"

namespace {

constexpr float kStudioZoom = 8;
// How far SetTopUI lifts the windows each time it runs.
constexpr float kWindowLift = 116;

void Click() {
    if (Sound_EffectManager* sound = Sound_EffectManager::_effectSoundManager) sound->_ButtonBase01();
}

void SetLocalY(const UIManager::ObjectRef& o, float y) {
    // x is kept, but z is set to 0 whatever it was.
    if (engine::Object* p = o.Get()) p->localPosition = {p->localPosition.x, y, 0};
}

void SetLocalPosition(const UIManager::ObjectRef& o, engine::Vec3 at) {
    if (engine::Object* p = o.Get()) p->localPosition = at;
}

void SetStudioZoom(SpriteManager* model) {
    // The camera is reached through the model and its frame manager; if one of them is missing,
    // the zoom stays as it is.
    UIFrameManager* frames = model ? model->_uiFrameManager.Get() : nullptr;
    if (engine::Camera* camera = frames ? frames->_StudioCamera.Get() : nullptr)
        camera->orthographicSize = kStudioZoom;
}

void OpenLink(const std::string& url) {
    if (!engine::Device::OpenLink(url)) engine::Log::Warning("Could not open the link " + url);
}

}  // namespace

void UIManager::OnCreated() {
    _uiManager = this;
}

void UIManager::OnDestroyed() {
    if (_uiManager == this) _uiManager = nullptr;
}

void UIManager::Show(const ObjectRef& o, bool shown) {
    if (engine::Object* p = o.Get()) p->SetActive(shown);
}

bool UIManager::Shown(const ObjectRef& o) {
    engine::Object* p = o.Get();
    // A missing object counts as closed, so the Back key passes over it.
    return p && p->ActiveSelf();
}

SpriteManager* UIManager::Model() const {
    SpriteManager* m = _spriteManager.Get();
    // The assigned model comes before the single one. The result can still be null, so callers
    // check it.
    return m ? m : SpriteManager::_incetance;
}

void UIManager::OnStart() {
    ShowStoreNoticeIfMemoryOnly();
}

// The order is the closing order, popups ahead of the windows they cover: with the load popup open
// over the character list, the first Back press closes the popup and the second the list. The
// array's size is fixed by kBackClosesCount, 14 entries here. Raising the count without adding an
// entry would leave a null pointer that OnUpdate dereferences. The exit popup is left out because
// OnUpdate treats it separately.
std::array<const UIManager::ObjectRef*, UIManager::kBackClosesCount> UIManager::BackCloses() const {
    return {
        &g_StoreNoticePopup,
        &g_CharacterSavePopup,
        &g_CharacterSlotFullPopup,
        &g_CharacterListLoadPopup,
        &g_CharacterListSavePopup,
        &g_CharacterListDeletePopup,
        &g_CharacterResetPopup,
        &g_SnsHashTagSharePopup,
        &g_SpecialItemAdsPopup,
        &g_ShopSpecialBuyPopup,
        &g_CommingSoonPopup,
        &g_uiOption,
        &g_uiShop,
        &g_uiCharacterList,
    };
}

void UIManager::OnUpdate() {
    // A write that fails later (a full disk) turns the store to memory.
    ShowStoreNoticeIfMemoryOnly();
    // The store check above runs on each update; what follows runs just on a Back press.
    if (!engine::Input::BackWentDown()) return;
    // Front to back: the first of these that is open closes, and that is all.
    for (const ObjectRef* panel : BackCloses()) {
        if (Shown(*panel)) {
            Show(*panel, false);
            return;
        }
    }
    // Reached when nothing in the list was open: one press opens the exit question, the next
    // closes it again.
    Show(g_GameExitPopup, !Shown(g_GameExitPopup));
}

// ---- windows and top bar ----

void UIManager::OnOffTopMainList() {
    Click();
    // The new state is read from the list itself, not from a separate flag, so it stays right when
    // other code has hidden the list.
    bool open = !Shown(g_TopMainList);
    Show(g_TopMainList, open);
    if (engine::Object* button = g_MainListBTN.Get()) button->localEulerAngles.z = open ? 180.0f : 0.0f;
}

void UIManager::OnOffTopMenuList() {
    Click();
    Show(g_TopMenuList, !Shown(g_TopMenuList));
}

void UIManager::ShowOption() {
    Click();
    Show(g_uiOption, true);
}
void UIManager::HideOption() {
    Click();
    Show(g_uiOption, false);
}
void UIManager::ShowShop() {
    Click();
    Show(g_uiShop, true);
}
void UIManager::HideShop() {
    Click();
    Show(g_uiShop, false);
}
void UIManager::ShowCharacterList() {
    Click();
    Show(g_uiCharacterList, true);
}
void UIManager::HideCharacterList() {
    Click();
    Show(g_uiCharacterList, false);
}
void UIManager::ShowCharSavePopup() {
    Click();
    Show(g_CharacterSavePopup, true);
}
void UIManager::HideCharSavePopup() {
    Click();
    Show(g_CharacterSavePopup, false);
}
void UIManager::ShowCharResetPopup() {
    Click();
    Show(g_CharacterResetPopup, true);
}
void UIManager::HideCharResetPopup() {
    Click();
    Show(g_CharacterResetPopup, false);
}
void UIManager::HidePopup_CharSlotFull() {
    Click();
    Show(g_CharacterSlotFullPopup, false);
}
void UIManager::HideStudioSelect() {
    Click();
    Show(g_uiStudioSelect, false);
}
void UIManager::ShowSNSHashTagPopup() {
    Click();
    Show(g_SnsHashTagSharePopup, true);
}
void UIManager::ShowCommingSoonPopup() {
    Click();
    Show(g_CommingSoonPopup, true);
}
void UIManager::HideCommingSoonPopup() {
    Click();
    Show(g_CommingSoonPopup, false);
}
void UIManager::ShowGameExitPopup() {
    Click();
    Show(g_GameExitPopup, true);
}
void UIManager::SetGameExit() {
    Click();
    engine::Device::Quit();
}

// ---- the slot window's popups ----

namespace {

// The slot a row stands for, when it is a real one; otherwise a log line.
bool SlotOf(const UICharacterListInfo* row, const char* operation, int& slot) {
    if (!row) {
        engine::Log::Warning(std::string(operation) + ": no slot list entry, ignored");
        return false;
    }
    slot = row->iCharacterListIndex;
    if (SpriteData::IsSlotNumber(slot)) return true;
    engine::Log::Warning(std::string(operation) + ": no save slot " + std::to_string(slot) + ", ignored");
    return false;
}

}  // namespace

void UIManager::ShowCharacterList_LoadPopup(UICharacterListInfo* row) {
    Click();
    int slot = 0;
    if (!SlotOf(row, "ShowCharacterList_LoadPopup", slot)) return;
    // Just a slot in state 1 can be loaded; for any other the press clicks and nothing opens.
    if (SpriteData::GetCharacterSaveSlot(slot) != 1) return;
    Show(g_CharacterListLoadPopup, true);
    // Kept for ShowCharacterList_Load, which is called without a row.
    _loadCharListInfo = row;
}

void UIManager::ShowCharacterList_Load() {
    Click();
    // Popup and list close before the checks, so they are gone even when the load is then refused.
    Show(g_CharacterListLoadPopup, false);
    Show(g_uiCharacterList, false);
    int slot = 0;
    if (!SlotOf(_loadCharListInfo.Get(), "ShowCharacterList_Load", slot)) return;
    SpriteManager* model = Model();
    CharacterImage* main = model ? model->_mainCharacterImage.Get() : nullptr;
    if (!main) {
        engine::Log::Warning("ShowCharacterList_Load: there is no editor character to load into");
        return;
    }
    // Created after the checks, so a refused load makes no step. It covers the two resets and the
    // load together.
    EditorStep step;
    // The resets must come before the load; after it they would act on the character just loaded.
    model->SetCharacter_AccAllReset();
    model->SetCharacter_EtcAllReset();
    main->SetLoadCharacterImage(slot);
}

void UIManager::ShowCharacterList_SavePopup(UICharacterListInfo* row) {
    Click();
    int slot = 0;
    if (!SlotOf(row, "ShowCharacterList_SavePopup", slot)) return;
    // State 1 asks before overwriting. State 0 saves at once, with the row stored first because
    // the save reads it from there. Any other state does nothing.
    const int32_t state = SpriteData::GetCharacterSaveSlot(slot);
    if (state == 1) {
        Show(g_CharacterListSavePopup, true);
        _saveCharListInfo = row;
    } else if (state == 0) {
        _saveCharListInfo = row;
        ShowCharacterList_Save(true);
    }
}

void UIManager::ShowCharacterList_Save(bool bOneSave) {
    // True means the save comes straight from the slot press, which has already clicked and opened
    // no popup.
    if (!bOneSave) {
        Click();
        Show(g_CharacterListSavePopup, false);
    }
    int slot = 0;
    if (!SlotOf(_saveCharListInfo.Get(), "ShowCharacterList_Save", slot)) return;
    SpriteData::SetCharacterSave(slot);
    // The list is set up again after the write, so that it can show the new save.
    if (UICharacterList* list = _uiCharacterList.Get()) list->InitCharacterList();
}

void UIManager::ShowCharacterList_DeletePopup(UICharacterListInfo* row) {
    Click();
    int slot = 0;
    if (!SlotOf(row, "ShowCharacterList_DeletePopup", slot)) return;
    // There is nothing to delete unless the slot's state is 1.
    if (SpriteData::GetCharacterSaveSlot(slot) != 1) return;
    Show(g_CharacterListDeletePopup, true);
    _deleteCharListInfo = row;
}

void UIManager::ShowCharacterList_Delete() {
    Click();
    Show(g_CharacterListDeletePopup, false);
    UICharacterListInfo* row = _deleteCharListInfo.Get();
    int slot = 0;
    // SlotOf refuses a null row, which is why row can be used below without another check.
    if (!SlotOf(row, "ShowCharacterList_Delete", slot)) return;
    SpriteData::SetCharacterDelete(slot);
    row->SetCharacter_Empty();
}

// ---- studio entry and modes ----

void UIManager::ShowStudioSelect_SAVE() {
    Click();
    Show(g_CharacterSavePopup, false);
    // A positive result is the slot that was saved and leads on to the studio choice; -1 opens the
    // slot-full popup. With any other result neither opens, and the save popup is already closed.
    int slot = SpriteData::SetCharacterSave();
    if (slot > 0)
        Show(g_uiStudioSelect, true);
    else if (slot == -1)
        Show(g_CharacterSlotFullPopup, true);
}

void UIManager::ShowStudioSelect_NOSAVE() {
    Click();
    Show(g_uiStudioSelect, true);
    Show(g_CharacterSavePopup, false);
}

namespace {
// Leaving a screen forgets its undo steps, once everything leaving it does is done.
struct ForgetSteps {
    ~ForgetSteps() { UndoManager::ScreenLeft(); }
};
}  // namespace

void UIManager::GoStudioSelect_BASIC() {
    const ForgetSteps forget;
    SpriteManager* model = Model();
    // Must come before SetStudioItemListUp: in NORMAL mode ShowStudioPanelsForMode returns at once
    // and the panels would keep their old state.
    if (model) model->e_GameScene = SpriteManager::STUDIO_BASIC;
    Click();
    SetStudioZoom(model);
    // False because the click has already sounded. This call still sees the tab number the last
    // screen left: editor tab 5 is stored as 4, which here means the text tab and shows the text
    // colour chip. Opening tab 1 next stores 1 and hides that chip, so the two calls must keep
    // this order.
    SetStudioItemListUp(false);
    SetBeautyList_BacicStudio(1);

    // Backgrounds: only the first one keeps its selected mark.
    if (_uiPartList_Basic.size() > 3)
        if (UIPartsList* backgrounds = _uiPartList_Basic[3].Get())
            for (size_t i = 1; i < backgrounds->_beautyButtonManager.size(); ++i)
                if (BeautyButtonManager* button = backgrounds->_beautyButtonManager[i].Get())
                    Show(button->g_ButtonSelect, false);

    Show(g_uiStudioSelect, false);
    Show(g_Panel_Bttom_DecoView, false);
    Show(g_Panel_Bttom_StudioBasic, true);
    Show(g_Panel_Bottom_Common, true);
    if (model) {
        Show(model->t_Character, false);
        Show(model->t_Panel_Canvas_StudioBasic, true);
    }
    Show(g_Panel_TopMainMenu, false);
    Show(g_uiStudioBasic, true);

    if (GameManager* game = _gameManager.Get()) {
        game->PlayDecoAnimation();
        game->PlayDecoAnimation_UPDOWN();
    }
}

void UIManager::GoStudioSelect_SPECIAL() {
    const ForgetSteps forget;
    SpriteManager* model = Model();
    // As in the basic studio, the mode is set before the panels are placed by it.
    if (model) model->e_GameScene = SpriteManager::STUDIO_SPECIAL;
    Click();
    SetStudioZoom(model);
    if (UIFrameManager* frames = model ? model->_uiFrameManager.Get() : nullptr) frames->HideFrame();
    SetStudioItemListUp(false);
    // Tab 11 is frame kind 1; opening it also removes the characters placed in that frame.
    SetBeautyList_SpecialStudio(11);

    Show(g_uiStudioSelect, false);
    Show(g_Panel_Bttom_DecoView, false);
    Show(g_Panel_Bttom_StudioSpecial, true);
    // The common bottom bar belongs to the basic studio; SetStudioItemListUp likewise shows it in
    // that mode alone.
    Show(g_Panel_Bottom_Common, false);
    if (model) {
        Show(model->t_Character, false);
        Show(model->t_Panel_Canvas_StudioSpecial, true);
    }
    Show(g_Panel_TopMainMenu, false);
    Show(g_uiStudioBasic, true);
}

void UIManager::HideStudioBasic() {
    const ForgetSteps forget;
    SpriteManager* model = Model();
    // Serves as the way out of both studios: the panels and canvases of both are hidden below, so
    // the mode being left need not be known.
    if (model) model->e_GameScene = SpriteManager::NORMAL;
    SetStudioZoom(model);
    Click();

    Show(g_Panel_Bttom_DecoView, true);
    Show(g_Panel_Bttom_StudioBasic, false);
    Show(g_Panel_Bttom_StudioSpecial, false);
    Show(g_Panel_Bottom_Common, true);
    if (model) {
        Show(model->t_Character, true);
        Show(model->t_Panel_Canvas_StudioBasic, false);
        Show(model->t_Panel_Canvas_StudioSpecial, false);
    }
    Show(g_Panel_TopMainMenu, true);
    Show(g_uiStudioBasic, false);
    Show(g_StudioCamera, false);
    // The screen has been switched back by now; the rest needs the model. The undo steps are
    // forgotten on this return as well.
    if (!model) return;

    model->SetCharacter_Pattern(0);
    // The board is not kept: the next visit starts empty.
    if (engine::Object* board = model->t_Panel_StudioBasicContainer.Get())
        for (size_t i = 0; i < board->ChildCount(); ++i) engine::Destroy(board->Child(i));
    // These lists are static and outlast the board's objects, so they are emptied together with
    // it; otherwise the next visit would begin with entries for destroyed objects.
    SpriteManager::lst_CurrentCharacter_StudioBasic.clear();
    SpriteManager::lst_CurrentBackDeco_StudioBasic.clear();
    SpriteManager::lst_CurrentTextImage_StudioBasic.clear();
}

void UIManager::ShowStudioPanelsForMode(bool up) {
    SpriteManager* model = Model();
    // The editor has no such panels, so without a studio mode nothing moves.
    if (!model || model->e_GameScene == SpriteManager::NORMAL) return;
    bool special = model->e_GameScene == SpriteManager::STUDIO_SPECIAL;
    const ObjectRef& mainList =
        special ? g_Panel_Bttom_StudioSpecial_MainList : g_Panel_Bttom_StudioBasic_MainList;
    const ObjectRef& down = special ? g_StudioSpecial_ListDownBTN : g_StudioBasic_ListDownBTN;
    const ObjectRef& upButton = special ? g_StudioSpecial_ListUpBTN : g_StudioBasic_ListUpBTN;
    const ObjectRef& main = special ? g_Panel_Bttom_StudioSpecial_Main : g_Panel_Bttom_StudioBasic_Main;
    // In the special studio the whole canvas moves, in the basic one just the container within it.
    const ObjectRef& container =
        special ? model->t_Panel_Canvas_StudioSpecial : model->t_Panel_StudioBasicContainer;
    Show(mainList, up);
    // The down button shows while the list is up and the up button while it is down, so one of the
    // two is there to reverse the state.
    Show(down, up);
    Show(upButton, !up);
    // Closing lowers the panel by 310, from -50 to -360, and the board by 80, from 0 to -80. Both
    // are fixed positions, so repeated calls do not add up.
    SetLocalPosition(main, {0, up ? -50.0f : -360.0f, 0});
    SetLocalY(container, up ? 0.0f : -80.0f);
}

void UIManager::SetStudioItemListUp(bool bSound) {
    if (bSound) Click();
    SpriteManager* model = Model();
    if (model && model->e_GameScene == SpriteManager::STUDIO_BASIC) {
        // Without a drop zone the tab counts as 0, which matches neither case below.
        int tab = _dropZone_Trash.Get() ? _dropZone_Trash.Get()->iTapIndex : 0;
        if (tab == 4)
            Show(g_TextColorChip, true);
        else if (tab == 2)
            Show(g_BgItemLRBTN, true);
        Show(g_Panel_Bottom_Common, true);
    }
    Show(g_StudioCamera, true);
    Show(g_Panel_Top02, true);
    Show(g_uiStudioBasic, true);
    ShowStudioPanelsForMode(true);
}

void UIManager::SetStudioItemListDown() {
    Click();
    // Both extras are hidden without looking at the tab; SetStudioItemListUp brings back the one
    // that fits it.
    Show(g_TextColorChip, false);
    Show(g_BgItemLRBTN, false);
    Show(g_StudioCamera, false);
    Show(g_Panel_Bottom_Common, false);
    Show(g_Panel_Top02, false);
    Show(g_uiStudioBasic, false);
    ShowStudioPanelsForMode(false);
}

void UIManager::SetStudioCameraScene() {
    SpriteManager* model = Model();
    if (model && model->e_GameScene == SpriteManager::STUDIO_SPECIAL) {
        Show(g_Panel_Bttom_StudioSpecial, false);
        // The same -80 as with the list closed; RestunStudioBasicScene sets it back to 0.
        SetLocalY(model->t_Panel_Canvas_StudioSpecial, -80);
    } else if (model && model->e_GameScene == SpriteManager::STUDIO_BASIC) {
        Show(g_Panel_Bttom_StudioBasic, false);
        SetLocalY(model->t_Panel_StudioBasicContainer, -80);
    }
    Show(g_Panel_Bottom_Common, false);
    Show(g_Panel_Top02, false);
    Show(g_uiStudioBasic, false);
    Show(g_uiStudioCamera, true);
    Show(g_Panel_BottomCameraScene, true);
}

// Undoes SetStudioCameraScene and has to stay its mirror: a panel hidden there but not shown here
// would be missing after the camera closes. The common bar comes back just in the basic studio, as
// the special one goes without it.
void UIManager::RestunStudioBasicScene() {
    SpriteManager* model = Model();
    if (model && model->e_GameScene == SpriteManager::STUDIO_SPECIAL) {
        Show(g_Panel_Bttom_StudioSpecial, true);
        SetLocalY(model->t_Panel_Canvas_StudioSpecial, 0);
    } else if (model && model->e_GameScene == SpriteManager::STUDIO_BASIC) {
        Show(g_Panel_Bttom_StudioBasic, true);
        SetLocalY(model->t_Panel_StudioBasicContainer, 0);
        Show(g_Panel_Bottom_Common, true);
    }
    Show(g_Panel_Top02, true);
    Show(g_uiStudioBasic, true);
    Show(g_uiStudioCamera, false);
    Show(g_Panel_BottomCameraScene, false);
}

// ---- category tabs ----

void UIManager::SetBeautyList(int n) {
    // The number is used as an index below, so one out of range must end here, before any panel
    // has changed.
    if (n < 1 || n > kEditorTabCount) {
        engine::Log::Warning("There is no editor tab " + std::to_string(n));
        return;
    }
    // Editor tabs are stored from 0, so tab 1 becomes 0. The two studio methods store n itself, so
    // the stored number means something only together with the scene mode.
    if (DropZone_Trash* trash = _dropZone_Trash.Get()) trash->iTapIndex = n - 1;
    // All four extras go off first; then the tab's own come on: depth for 9 to 11, hair colour for
    // 7 and 8, both lens controls for 3, none for the rest.
    Show(g_HairColorChip, false);
    Show(g_LensColorChip, false);
    Show(g_ClothTopDepthBTN, false);
    Show(g_LensSelectBTN, false);
    if (n >= 9 && n <= 11) {
        Show(g_ClothTopDepthBTN, true);
    } else if (n == 7 || n == 8) {
        Show(g_HairColorChip, true);
    } else if (n == 3) {
        Show(g_LensColorChip, true);
        Show(g_LensSelectBTN, true);
    }
    for (size_t i = 0; i < g_uiBeautyTabList.size(); ++i) {
        Show(g_uiBeautyTabList[i], false);
        Show(g_uiBeautyTabSelectButton[i], false);
    }
    Show(g_uiBeautyTabList[static_cast<size_t>(n - 1)], true);
    Show(g_uiBeautyTabSelectButton[static_cast<size_t>(n - 1)], true);
}

void UIManager::SetBeautyList_BacicStudio(int n) {
    // Tabs index the list directly, so with 5 entries 1 to 4 are accepted.
    if (n < 1 || n >= static_cast<int>(g_uiBeautyTabList_Basic.size())) {
        engine::Log::Warning("There is no basic studio tab " + std::to_string(n));
        return;
    }
    if (DropZone_Trash* trash = _dropZone_Trash.Get()) trash->iTapIndex = n;
    Show(g_TextColorChip, false);
    Show(g_BgItemLRBTN, false);
    if (n == 4)
        Show(g_TextColorChip, true);
    else if (n == 2)
        Show(g_BgItemLRBTN, true);
    // Entry 0 is no tab and is left alone.
    for (size_t i = 1; i < g_uiBeautyTabList_Basic.size(); ++i) {
        Show(g_uiBeautyTabList_Basic[i], false);
        // The list of selected marks may be shorter than the tab list, so its bounds are checked
        // separately.
        if (i < g_uiBeautyTabSelectButton_Basic.size()) Show(g_uiBeautyTabSelectButton_Basic[i], false);
    }
    Show(g_uiBeautyTabList_Basic[static_cast<size_t>(n)], true);
    if (static_cast<size_t>(n) < g_uiBeautyTabSelectButton_Basic.size())
        Show(g_uiBeautyTabSelectButton_Basic[static_cast<size_t>(n)], true);
}

void UIManager::SetBeautyList_SpecialStudio(int n) {
    // Being 11 to 13 is not enough: n is also the index, so tab 13 needs a list of at least 14
    // entries.
    if (n < 11 || n > 13 || n >= static_cast<int>(g_uiBeautyTabList_Special.size())) {
        engine::Log::Warning("There is no special studio tab " + std::to_string(n));
        return;
    }
    if (DropZone_Trash* trash = _dropZone_Trash.Get()) trash->iTapIndex = n;
    for (size_t i = 1; i < g_uiBeautyTabList_Special.size(); ++i) {
        // Unset entries are passed over together with their selected mark, so a tab number without
        // a panel causes no change.
        if (!g_uiBeautyTabList_Special[i]) continue;
        Show(g_uiBeautyTabList_Special[i], false);
        if (i < g_uiBeautyTabSelectButton_Special.size()) Show(g_uiBeautyTabSelectButton_Special[i], false);
    }
    Show(g_uiBeautyTabList_Special[static_cast<size_t>(n)], true);
    if (static_cast<size_t>(n) < g_uiBeautyTabSelectButton_Special.size())
        Show(g_uiBeautyTabSelectButton_Special[static_cast<size_t>(n)], true);

    // Choosing a frame tab always starts that frame empty.
    SpriteManager* model = Model();
    UIFrameManager* frames = model ? model->_uiFrameManager.Get() : nullptr;
    // Frames are numbered from 1: tab 11 empties frame 1 and tab 13 frame 3. This happens on
    // pressing the tab already open, too.
    if (UIFrameInfo* frame = frames ? frames->_uiFrameInfo[static_cast<size_t>(n - 10)].Get() : nullptr)
        for (auto& placed : frame->g_CurrentCharacter)
            if (engine::Object* character = placed.Get()) {
                engine::Destroy(character);
                // The slot is cleared along with the object, so the frame counts it as free at
                // once.
                placed.Reset();
            }
}

void UIManager::SetHideBeautyList(int n) {
    if (n < 1 || n > kEditorTabCount) return;
    // Editor lists are held from 0, so tab 1 is entry 0.
    if (UIPartsList* list = _uiPartList[static_cast<size_t>(n - 1)].Get()) list->TapHide();
}

void UIManager::SetHideBeautyList_BacicStudio(int n) {
    // Here n is the index itself, and 0 is accepted, unlike in SetBeautyList_BacicStudio.
    if (n < 0 || n >= static_cast<int>(_uiPartList_Basic.size())) return;
    if (UIPartsList* list = _uiPartList_Basic[static_cast<size_t>(n)].Get()) list->TapHide();
}

// ---- others ----

void UIManager::SetTopUI() {
    // The bar's parts get fixed heights, which a second call leaves the same. The windows below
    // are moved from where they stand: two calls lift them by 232, so run this once per layout.
    SetLocalY(Button_IconMain, -10);
    SetLocalY(Image_MainList, -10);
    SetLocalY(Button_IconMenu, -10);
    SetLocalY(Image_MenuList, -151.5f);
    SetLocalY(g_StudioCamera, -10);
    for (const ObjectRef* window :
         {&g_uiShop, &g_uiCharacterList, &g_uiStudioSelect, &g_uiStudioBasic, &g_uiStudioCamera})
        if (engine::Object* o = window->Get()) o->localPosition = {0, o->localPosition.y + kWindowLift, 0};
}

std::string UIManager::TwitterHashTagLink() {
    // The # must be encoded, as %23; left plain it would begin the link's fragment and the search
    // would lose its tag.
    return fmt::format("https://{}/search?q={}&src=typd", m_linkSettings.twitterHost,
                       Uri::PercentEncode("#velumi"));
}

std::string UIManager::InstagramHashTagLink() {
    return fmt::format("https://{}/explore/tags/velumi/", m_linkSettings.instagramHost);
}

std::string UIManager::OtherDownloadLink() {
    // Host and path are joined with nothing between them, so the path setting has to begin with a
    // slash. The id is encoded because it is a query value.
    return fmt::format("https://{}{}?id={}", m_linkSettings.otherAppHost, m_linkSettings.otherAppPath,
                       Uri::PercentEncode(m_linkSettings.otherAppId));
}

void UIManager::SetSNSHashTag_Twitter() {
    Click();
    OpenLink(TwitterHashTagLink());
}

void UIManager::SetSNSHashTag_Instagram() {
    Click();
    OpenLink(InstagramHashTagLink());
}

void UIManager::SetOtherDownload(engine::Object* object) {
    OpenLink(OtherDownloadLink());
    // The object is hidden even when the link could not be opened.
    if (object) object->SetActive(false);
}

// The pictures are turned by the old flag, which is flipped afterwards: at 0 they go to 180
// degrees and the flag becomes 1; at 1 they return to 0 degrees and the flag becomes 0. Flipping
// first would turn them the wrong way round. The flag changes even when the list is missing.
void UIManager::SetItemReversal() {
    if (_uiPartList_Basic.size() > 2)
        if (UIPartsList* decorations = _uiPartList_Basic[2].Get())
            for (size_t i = 1; i < decorations->_beautyButtonManager.size(); ++i)
                if (BeautyButtonManager* button = decorations->_beautyButtonManager[i].Get())
                    if (engine::Picture* image = button->g_ItemImage.Get())
                        image->GetObject()->localEulerAngles.y =
                            SpriteManager::m_iCurrentBgItemReversal != 0 ? 0.0f : 180.0f;
    SpriteManager::m_iCurrentBgItemReversal = SpriteManager::m_iCurrentBgItemReversal != 0 ? 0 : 1;
}

// ---- the store notice ----

bool UIManager::ShowStoreNoticeIfMemoryOnly() {
    // Called on every update, so it ends early once the notice has been shown. HasCurrent has to
    // be asked before Current is used. Without a popup object the shown flag stays false, and the
    // notice can still appear if one is assigned later.
    if (m_bStoreNoticeShown || !g_StoreNoticePopup.Get() || !engine::KeyValueStore::HasCurrent())
        return false;
    const std::string reason = engine::KeyValueStore::Current().MemoryOnlyReason();
    // An empty reason means the store is not limited to memory. The flag is not set then, so a
    // later failure is still noticed.
    if (reason.empty()) return false;
    m_bStoreNoticeShown = true;
    engine::Log::Info("Showing the notice that this session's changes will not be kept (" + reason + ")");
    Show(g_StoreNoticePopup, true);
    return true;
}

void UIManager::HideStoreNoticePopup() {
    Click();
    // The shown flag stays set, so the notice does not return for this manager, whether closed
    // here or with Back.
    Show(g_StoreNoticePopup, false);
}
