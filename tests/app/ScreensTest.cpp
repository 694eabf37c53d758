/*
 * Runs the registered game scene on an in-memory store and checks how UIManager switches panels,
 * popups and studios. SetUp prepares the slots, loads the scene, lets a frame pass and picks up
 * the UIManager and SpriteManager from their static pointers. The tests then call the methods of
 * UIManager or press the back key, and read the result from active flags, positions, the slot data
 * in SpriteData and the model's e_GameScene. Links go to a recording opener instead of a browser.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/UIManager.h"
#include "character/BeautyButtonManager.h"
#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "character/UIPartsList.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "persistence/UICharacterListInfo.h"
#include "scenes/GameScene.h"
#include "studio/DropZone_Trash.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"

using engine::Object;

namespace {

// The real game scene on a memory store.
struct Screens : ::testing::Test {
    engine::World world;
    UIManager* ui = nullptr;
    SpriteManager* model = nullptr;
    std::vector<std::string> opened;

    void SetUp() override {
        engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
        engine::Device::Reset();
        // The opener captures this fixture, so it must not be called after the test is over.
        // Returning true reports the link as opened; the link test swaps in one that returns
        // false.
        engine::Device::SetLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // The defaults come first and the load second, and both precede the scene, so the screens
        // start from freshly reset slots rather than from what an earlier test left in the static
        // arrays.
        SpriteData::SetDefaultAllSlots();
        SpriteData::LoadAllSlots();
        GameScene::Register();
        world.LoadSceneNow(GameScene::kName);
        // One frame passes before the pointers are read, so the tests begin with a scene that has
        // already started.
        world.Step();
        ui = UIManager::_uiManager;
        model = SpriteManager::_incetance;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use ui and
        // model without checking them again.
        ASSERT_TRUE(ui && model);
    }
    void TearDown() override {
        world.Shutdown();
        engine::Device::Reset();
    }

    // One complete press: a frame with the key down and a frame with it up. Without the second
    // frame, two calls in a row would look like one long press.
    void Back() {
        world.SetBackKey(true);
        world.Step();
        world.SetBackKey(false);
        world.Step();
    }
    // An unset reference counts as off. A negative check therefore also passes for a panel that
    // was not wired at all, which the wiring test rules out for the named fields.
    static bool On(const UIManager::ObjectRef& o) { return o.Get() && o.Get()->ActiveSelf(); }
    Object* Find(const std::string& name) const { return world.FindObject(name); }
    // Builds a bare list row that carries nothing but its slot number, which is what the slot
    // popups are given to work on.
    UICharacterListInfo* Row(int slot) {
        auto* row = Object::Create("row")->AddComponent<UICharacterListInfo>();
        row->iCharacterListIndex = slot;
        return row;
    }
};

}  // namespace

TEST_F(Screens, EveryFieldIsWiredToAnObjectOfItsName) {
    // Pairs a field with the name its object must have, so two references swapped by mistake fail
    // even though neither is null. A new panel field needs a row here to be covered.
    const std::pair<const char*, const UIManager::ObjectRef*> fields[] = {
        {"g_TopMainList", &ui->g_TopMainList},
        {"g_MainListBTN", &ui->g_MainListBTN},
        {"g_TopMenuList", &ui->g_TopMenuList},
        {"Button_IconMain", &ui->Button_IconMain},
        {"Image_MainList", &ui->Image_MainList},
        {"Button_IconMenu", &ui->Button_IconMenu},
        {"Image_MenuList", &ui->Image_MenuList},
        {"g_uiOption", &ui->g_uiOption},
        {"g_uiShop", &ui->g_uiShop},
        {"g_uiCharacterList", &ui->g_uiCharacterList},
        {"g_uiStudioSelect", &ui->g_uiStudioSelect},
        {"g_uiStudioBasic", &ui->g_uiStudioBasic},
        {"g_uiStudioCamera", &ui->g_uiStudioCamera},
        {"g_Panel_BottomCameraScene", &ui->g_Panel_BottomCameraScene},
        {"g_Panel_TopMainMenu", &ui->g_Panel_TopMainMenu},
        {"g_Panel_Top02", &ui->g_Panel_Top02},
        {"g_Panel_Bttom_DecoView", &ui->g_Panel_Bttom_DecoView},
        {"g_Panel_Bttom_StudioBasic", &ui->g_Panel_Bttom_StudioBasic},
        {"g_Panel_Bttom_StudioBasic_Main", &ui->g_Panel_Bttom_StudioBasic_Main},
        {"g_Panel_Bttom_StudioBasic_MainList", &ui->g_Panel_Bttom_StudioBasic_MainList},
        {"g_Panel_Bttom_StudioSpecial", &ui->g_Panel_Bttom_StudioSpecial},
        {"g_Panel_Bttom_StudioSpecial_Main", &ui->g_Panel_Bttom_StudioSpecial_Main},
        {"g_Panel_Bttom_StudioSpecial_MainList", &ui->g_Panel_Bttom_StudioSpecial_MainList},
        {"g_Panel_Bottom_Common", &ui->g_Panel_Bottom_Common},
        {"g_StudioBasic_ListDownBTN", &ui->g_StudioBasic_ListDownBTN},
        {"g_StudioBasic_ListUpBTN", &ui->g_StudioBasic_ListUpBTN},
        {"g_StudioSpecial_ListDownBTN", &ui->g_StudioSpecial_ListDownBTN},
        {"g_StudioSpecial_ListUpBTN", &ui->g_StudioSpecial_ListUpBTN},
        {"g_StudioCamera", &ui->g_StudioCamera},
        {"g_TouchCursur", &ui->g_TouchCursur},
        {"g_HairColorChip", &ui->g_HairColorChip},
        {"g_LensColorChip", &ui->g_LensColorChip},
        {"g_TextColorChip", &ui->g_TextColorChip},
        {"g_ClothTopDepthBTN", &ui->g_ClothTopDepthBTN},
        {"g_LensSelectBTN", &ui->g_LensSelectBTN},
        {"g_BgItemLRBTN", &ui->g_BgItemLRBTN},
        {"g_CharacterSavePopup", &ui->g_CharacterSavePopup},
        {"g_CharacterSlotFullPopup", &ui->g_CharacterSlotFullPopup},
        {"g_CharacterListLoadPopup", &ui->g_CharacterListLoadPopup},
        {"g_CharacterListSavePopup", &ui->g_CharacterListSavePopup},
        {"g_CharacterListDeletePopup", &ui->g_CharacterListDeletePopup},
        {"g_CharacterResetPopup", &ui->g_CharacterResetPopup},
        {"g_SnsHashTagSharePopup", &ui->g_SnsHashTagSharePopup},
        {"g_CommingSoonPopup", &ui->g_CommingSoonPopup},
        {"g_GameExitPopup", &ui->g_GameExitPopup},
        {"g_StoreNoticePopup", &ui->g_StoreNoticePopup},
        {"g_SpecialItemAdsPopup", &ui->g_SpecialItemAdsPopup},
        {"g_ShopSpecialBuyPopup", &ui->g_ShopSpecialBuyPopup},
    };
    for (const auto& [name, ref] : fields) {
        // Fatal on purpose, since the next line dereferences the object.
        ASSERT_NE(ref->Get(), nullptr) << name;
        EXPECT_EQ(ref->Get()->Name(), name);
    }
    // The arrays are indexed by tab number itself: 1 to 4 for the basic studio and 11 to 13 for
    // the special one, with no offset taken off.
    for (int n = 1; n <= 4; ++n)
        EXPECT_NE(ui->g_uiBeautyTabList_Basic[static_cast<size_t>(n)].Get(), nullptr) << n;
    for (int n = 11; n <= 13; ++n)
        EXPECT_NE(ui->g_uiBeautyTabList_Special[static_cast<size_t>(n)].Get(), nullptr) << n;
    EXPECT_NE(model->t_Panel_StudioBasicContainer.Get(), nullptr);
    EXPECT_NE(model->_uiFrameManager.Get(), nullptr);
}

TEST_F(Screens, TheBackKeyClosesTheFrontMostPanelFirstThenTogglesTheQuitPopup) {
    // Everything the back key closes, in the order it closes them.
    const std::vector<const UIManager::ObjectRef*> order = {
        &ui->g_StoreNoticePopup,
        &ui->g_CharacterSavePopup,
        &ui->g_CharacterSlotFullPopup,
        &ui->g_CharacterListLoadPopup,
        &ui->g_CharacterListSavePopup,
        &ui->g_CharacterListDeletePopup,
        &ui->g_CharacterResetPopup,
        &ui->g_SnsHashTagSharePopup,
        &ui->g_SpecialItemAdsPopup,
        &ui->g_ShopSpecialBuyPopup,
        &ui->g_CommingSoonPopup,
        &ui->g_uiOption,
        &ui->g_uiShop,
        &ui->g_uiCharacterList,
    };
    // Everything is opened at once, so the closing order can come only from the back key handling
    // and not from the order of opening.
    for (const auto* panel : order) panel->Get()->SetActive(true);
    // One press closes exactly one panel. After press i, panels 0 to i are shut and the later ones
    // still open: press 0 closes the store notice alone, and press 13 closes the character list,
    // the last of the fourteen.
    for (size_t i = 0; i < order.size(); ++i) {
        Back();
        for (size_t k = 0; k < order.size(); ++k)
            EXPECT_EQ(On(*order[k]), k > i) << "press " << i << " panel " << k;
        // The quit popup must not appear while a press still has a panel to close, including the
        // press that closes the last one.
        EXPECT_FALSE(On(ui->g_GameExitPopup));
    }
    // With nothing left to close, the fifteenth press opens the quit popup and the sixteenth
    // closes it again.
    Back();
    EXPECT_TRUE(On(ui->g_GameExitPopup));
    Back();
    EXPECT_FALSE(On(ui->g_GameExitPopup));
}

TEST_F(Screens, TheBackKeyLeavesTheStudioChoiceAndTheStudiosOpen) {
    // The studio choice is not among the panels the back key closes, so the press opens the quit
    // popup while the choice stays where it is.
    ui->ShowStudioSelect_NOSAVE();
    Back();
    EXPECT_TRUE(On(ui->g_uiStudioSelect));
    EXPECT_TRUE(On(ui->g_GameExitPopup));
    // Closes the quit popup again, so the studio is entered without it and the next press starts
    // from the same state as the first.
    Back();
    ui->GoStudioSelect_BASIC();
    Back();
    EXPECT_EQ(model->e_GameScene, SpriteManager::STUDIO_BASIC);
    EXPECT_TRUE(On(ui->g_uiStudioBasic));
}

TEST_F(Screens, SavingBeforeTheStudioTakesTheFirstFreeSlotOrSaysTheyAreFull) {
    ui->ShowCharSavePopup();
    ui->ShowStudioSelect_SAVE();
    // Slots start out free after SetUp, so the first save lands in slot 1 and marks it with 1; a
    // free slot reads 0.
    EXPECT_EQ(SpriteData::GetCharacterSaveSlot(1), 1);
    EXPECT_TRUE(On(ui->g_uiStudioSelect));
    EXPECT_FALSE(On(ui->g_CharacterSavePopup));

    ui->HideStudioSelect();
    // Slot 1 is already taken by the save above, so marking 2 to kSlotCount leaves no free slot.
    for (int slot = 2; slot <= SpriteData::kSlotCount; ++slot) SpriteData::SetCharacterSaveSlot(slot, 1);
    ui->ShowCharSavePopup();
    ui->ShowStudioSelect_SAVE();
    EXPECT_TRUE(On(ui->g_CharacterSlotFullPopup));
    // A failed save must not lead on to the studio choice, or the player would leave the editor
    // with the character unsaved.
    EXPECT_FALSE(On(ui->g_uiStudioSelect));
    EXPECT_EQ(model->e_GameScene, SpriteManager::NORMAL);
}

TEST_F(Screens, EnteringAndLeavingTheBasicStudioSwitchesPanelsAndEmptiesTheBoard) {
    ui->ShowStudioSelect_NOSAVE();
    ui->GoStudioSelect_BASIC();
    EXPECT_EQ(model->e_GameScene, SpriteManager::STUDIO_BASIC);
    EXPECT_FALSE(On(ui->g_uiStudioSelect));
    EXPECT_FALSE(On(ui->g_Panel_Bttom_DecoView));
    EXPECT_FALSE(On(ui->g_Panel_TopMainMenu));
    EXPECT_FALSE(On(model->t_Character));
    EXPECT_TRUE(On(ui->g_Panel_Bttom_StudioBasic));
    EXPECT_TRUE(On(ui->g_Panel_Bottom_Common));
    EXPECT_TRUE(On(model->t_Panel_Canvas_StudioBasic));
    EXPECT_TRUE(On(ui->g_uiStudioBasic));
    EXPECT_TRUE(On(ui->g_uiBeautyTabList_Basic[1]));
    // The trash zone follows the open tab, and the basic studio opens on tab 1.
    EXPECT_EQ(ui->_dropZone_Trash.Get()->iTapIndex, 1);

    // Something placed on the board, as the studio places it.
    Object* board = model->t_Panel_StudioBasicContainer.Get();
    // The two objects stand for two kinds of content: the copy is just a child of the board, while
    // the text is also held in a static list. Leaving has to destroy both and empty the list, or
    // it would keep pointers to destroyed objects.
    Object* copy = Object::Create("CopyChar", board);
    Object* text = Object::Create("TextImage", board);
    SpriteManager::lst_CurrentTextImage_StudioBasic.push_back(text);
    // The Refs turn false once their objects are destroyed, which the raw pointers could not show.
    engine::Ref<Object> copyRef(copy), textRef(text);
    world.Step();

    ui->HideStudioBasic();
    world.Step();
    EXPECT_EQ(model->e_GameScene, SpriteManager::NORMAL);
    EXPECT_FALSE(copyRef);
    EXPECT_FALSE(textRef);
    EXPECT_EQ(board->ChildCount(), 0u);
    EXPECT_TRUE(SpriteManager::lst_CurrentTextImage_StudioBasic.empty());
    EXPECT_TRUE(On(ui->g_Panel_Bttom_DecoView));
    EXPECT_TRUE(On(ui->g_Panel_TopMainMenu));
    EXPECT_TRUE(On(model->t_Character));
    EXPECT_FALSE(On(ui->g_Panel_Bttom_StudioBasic));
    EXPECT_FALSE(On(model->t_Panel_Canvas_StudioBasic));
    EXPECT_FALSE(On(ui->g_uiStudioBasic));
    EXPECT_FALSE(On(ui->g_StudioCamera));
}

TEST_F(Screens, AFrameTabStartsItsFrameEmptyAndLeavesTheOthers) {
    UIFrameManager* frames = model->_uiFrameManager.Get();
    UIFrameInfo* frame2 = frames->_uiFrameInfo[2].Get();
    UIFrameInfo* frame1 = frames->_uiFrameInfo[1].Get();
    // Frames 1 and 2 both get a character, placed as a child and recorded in g_CurrentCharacter,
    // so the test can tell clearing one frame from clearing them all.
    engine::Ref<Object> inFrame2(Object::Create("CopyChar", frame2->t_CharacterParent_Frame[0].Get()));
    engine::Ref<Object> inFrame1(Object::Create("CopyChar", frame1->t_CharacterParent_Frame[0].Get()));
    frame2->g_CurrentCharacter[0] = inFrame2.Get();
    frame1->g_CurrentCharacter[0] = inFrame1.Get();

    ui->GoStudioSelect_SPECIAL();
    world.Step();
    EXPECT_EQ(model->e_GameScene, SpriteManager::STUDIO_SPECIAL);
    EXPECT_FALSE(inFrame1) << "entering starts frame 1 empty";
    EXPECT_TRUE(inFrame2);
    EXPECT_FALSE(On(ui->g_Panel_Bottom_Common));
    EXPECT_TRUE(On(ui->g_Panel_Bttom_StudioSpecial));

    // Tab 12 belongs to frame 2. Its character survived entering the studio, which cleared frame
    // 1, and goes only now that its own tab is chosen.
    ui->SetBeautyList_SpecialStudio(12);
    world.Step();
    EXPECT_FALSE(inFrame2);
    EXPECT_EQ(ui->_dropZone_Trash.Get()->iTapIndex, 12);
    EXPECT_TRUE(On(ui->g_uiBeautyTabList_Special[12]));
    EXPECT_FALSE(On(ui->g_uiBeautyTabList_Special[11]));
}

TEST_F(Screens, ListDownAndUpSlideTheStudioPanelAndItsBoard) {
    ui->GoStudioSelect_BASIC();
    // Lowering the list moves the panel to -360 and the board to -80, hides the list with the
    // studio window, and swaps the down button for the up button.
    ui->SetStudioItemListDown();
    Object* main = ui->g_Panel_Bttom_StudioBasic_Main.Get();
    EXPECT_FLOAT_EQ(main->localPosition.y, -360);
    EXPECT_FLOAT_EQ(model->t_Panel_StudioBasicContainer.Get()->localPosition.y, -80);
    EXPECT_FALSE(On(ui->g_Panel_Bttom_StudioBasic_MainList));
    EXPECT_TRUE(On(ui->g_StudioBasic_ListUpBTN));
    EXPECT_FALSE(On(ui->g_StudioBasic_ListDownBTN));
    EXPECT_FALSE(On(ui->g_uiStudioBasic));

    // Raising it brings the panel from -360 to -50, a move of 310, and the board from -80 to 0.
    // The two travel different distances, so neither can be derived from the other.
    ui->SetStudioItemListUp(true);
    EXPECT_FLOAT_EQ(main->localPosition.y, -50);
    EXPECT_FLOAT_EQ(model->t_Panel_StudioBasicContainer.Get()->localPosition.y, 0);
    EXPECT_TRUE(On(ui->g_Panel_Bttom_StudioBasic_MainList));
    EXPECT_TRUE(On(ui->g_uiStudioBasic));

    // The camera view replaces the studio's bottom panel, and returning has to bring back both
    // that panel and the common one.
    ui->SetStudioCameraScene();
    EXPECT_TRUE(On(ui->g_uiStudioCamera));
    EXPECT_TRUE(On(ui->g_Panel_BottomCameraScene));
    EXPECT_FALSE(On(ui->g_Panel_Bttom_StudioBasic));
    ui->RestunStudioBasicScene();
    EXPECT_FALSE(On(ui->g_uiStudioCamera));
    EXPECT_TRUE(On(ui->g_Panel_Bttom_StudioBasic));
    EXPECT_TRUE(On(ui->g_Panel_Bottom_Common));
}

TEST_F(Screens, TheTopLayoutLiftsTheWindowsEachTimeItRuns) {
    // The main controller ran it once when the scene started.
    Object* shop = ui->g_uiShop.Get();
    EXPECT_FLOAT_EQ(shop->localPosition.y, 0);
    EXPECT_FLOAT_EQ(ui->Button_IconMain.Get()->localPosition.y, -10);
    EXPECT_FLOAT_EQ(ui->Image_MenuList.Get()->localPosition.y, -151.5f);
    // A second run moves the shop from 0 to 116 but leaves the icon button at -10. Windows are
    // shifted relative to where they are, while the button is set to a fixed place, so an extra
    // call to SetTopUI visibly displaces the windows.
    ui->SetTopUI();
    EXPECT_FLOAT_EQ(shop->localPosition.y, 116);
    EXPECT_FLOAT_EQ(ui->Button_IconMain.Get()->localPosition.y, -10);
}

TEST_F(Screens, TheMainListButtonTurnsOverWhileTheListIsOpen) {
    // The same call opens and closes the list, and the button's angle follows: 180 degrees while
    // open, 0 when closed.
    ui->OnOffTopMainList();
    EXPECT_TRUE(On(ui->g_TopMainList));
    EXPECT_FLOAT_EQ(ui->g_MainListBTN.Get()->localEulerAngles.z, 180);
    ui->OnOffTopMainList();
    EXPECT_FALSE(On(ui->g_TopMainList));
    EXPECT_FLOAT_EQ(ui->g_MainListBTN.Get()->localEulerAngles.z, 0);
}

TEST_F(Screens, SlotPopupsOpenOnlyForSavedSlots) {
    UICharacterListInfo* empty = Row(3);
    // Slot 3 holds nothing yet, so there is nothing to load or delete and both requests are
    // ignored without a popup.
    ui->ShowCharacterList_LoadPopup(empty);
    ui->ShowCharacterList_DeletePopup(empty);
    EXPECT_FALSE(On(ui->g_CharacterListLoadPopup));
    EXPECT_FALSE(On(ui->g_CharacterListDeletePopup));

    // An empty slot saves at once, without the overwrite question.
    ui->ShowCharacterList_SavePopup(empty);
    EXPECT_FALSE(On(ui->g_CharacterListSavePopup));
    EXPECT_EQ(SpriteData::GetCharacterSaveSlot(3), 1);

    // The same row now meets a used slot, since the save above set its mark to 1, and this time
    // the overwrite question appears.
    ui->ShowCharacterList_SavePopup(empty);
    EXPECT_TRUE(On(ui->g_CharacterListSavePopup));
    ui->ShowCharacterList_DeletePopup(empty);
    EXPECT_TRUE(On(ui->g_CharacterListDeletePopup));
    // Takes no row: it deletes the slot whose row was last handed to the delete popup, so that
    // popup has to be opened first. The slot's mark then goes back from 1 to 0.
    ui->ShowCharacterList_Delete();
    EXPECT_FALSE(On(ui->g_CharacterListDeletePopup));
    EXPECT_EQ(SpriteData::GetCharacterSaveSlot(3), 0);
}

TEST_F(Screens, LoadingASlotDressesTheEditorCharacterFromIt) {
    SpriteManager::m_iCurrentBasePartsIndex[7] = 9;
    UICharacterListInfo* row = Row(5);
    ui->ShowCharacterList_SavePopup(row);
    // Wiped after the save, so the 9 expected at the end can come only from slot 5: 9 is saved,
    // the current value becomes 0, and loading restores 9.
    SpriteManager::m_iCurrentBasePartsIndex[7] = 0;
    ui->ShowCharacterList();
    ui->ShowCharacterList_LoadPopup(row);
    ASSERT_TRUE(On(ui->g_CharacterListLoadPopup));
    // Like the delete, this works on the row given to its popup. It closes the popup and the
    // character list as well as changing the current parts.
    ui->ShowCharacterList_Load();
    EXPECT_FALSE(On(ui->g_CharacterListLoadPopup));
    EXPECT_FALSE(On(ui->g_uiCharacterList));
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex[7], 9);
}

TEST_F(Screens, LinksAreBuiltFromTheirSettingsAndAFailureIsLogged) {
    ui->SetSNSHashTag_Twitter();
    ui->SetSNSHashTag_Instagram();
    Object* menu = ui->g_TopMenuList.Get();
    // Opened first, so that finding it closed afterwards shows that SetOtherDownload shut the menu
    // it was given.
    menu->SetActive(true);
    ui->SetOtherDownload(menu);
    // Comparing the whole vector checks the order and that no further link was opened. The search
    // link needs the hash sign encoded as %23, because a bare # would begin the URL's fragment;
    // the tag page takes the word alone.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://mobile.twitter.com/search?q=%23velumi&src=typd",
                          "https://www.instagram.com/explore/tags/velumi/",
                          "https://play.google.com/store/apps/details?id=com.velumi.dressup2"}));
    EXPECT_FALSE(menu->ActiveSelf());

    engine::LogCapture log;
    // Replaces the recording opener with one that fails, so the next call has to log the full
    // address.
    engine::Device::SetLinkOpener([](const std::string&) { return false; });
    ui->SetSNSHashTag_Instagram();
    EXPECT_TRUE(log.Has("Could not open the link https://www.instagram.com/explore/tags/velumi/"));
}

TEST_F(Screens, TheFlipButtonTurnsTheDecorationButtonsFromTheSecondOnAndTogglesTheFlag) {
    // The flag is static and could still be set from an earlier test; the toggle below is checked
    // from 0 to 1 and back.
    SpriteManager::m_iCurrentBgItemReversal = 0;
    world.BeginBatch();
    auto* list = Object::Create("_uiPartList_Basic_2")->AddComponent<UIPartsList>();
    std::vector<engine::Picture*> images;
    // Three entries are enough to tell the first, which must stay unturned, from those after it.
    for (int i = 0; i < 3; ++i) {
        Object* o = Object::Create("BGITEM", list->GetObject());
        auto* button = o->AddComponent<BeautyButtonManager>();
        auto* image = Object::Create("g_ItemImage", o)->AddComponent<engine::Picture>();
        button->g_ItemImage = image;
        list->_beautyButtonManager.push_back(button);
        images.push_back(image);
    }
    world.EndBatch();
    // Puts the hand-built list in place of the scene's entry at index 2, the one the flip button
    // is expected to work on.
    ui->_uiPartList_Basic[2] = list;

    // The first call turns entries 1 and 2 to 180 degrees about y and leaves entry 0 at 0; the
    // second sets the angle back to 0 together with the flag.
    ui->SetItemReversal();
    EXPECT_EQ(SpriteManager::m_iCurrentBgItemReversal, 1);
    EXPECT_FLOAT_EQ(images[0]->GetObject()->localEulerAngles.y, 0);
    EXPECT_FLOAT_EQ(images[1]->GetObject()->localEulerAngles.y, 180);
    EXPECT_FLOAT_EQ(images[2]->GetObject()->localEulerAngles.y, 180);
    ui->SetItemReversal();
    EXPECT_EQ(SpriteManager::m_iCurrentBgItemReversal, 0);
    EXPECT_FLOAT_EQ(images[2]->GetObject()->localEulerAngles.y, 0);
}
