// The slot list, the studio character list and the screen manager's slot
// flows, in a headless world on a memory store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StoreFixture.h"
#include "app/UIManager.h"
#include "character/CharacterFixture.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "engine/TextInput.h"
#include "engine/TextLabel.h"
#include "persistence/GuardSettings.h"
#include "persistence/GuardedStore.h"
#include "persistence/SpriteData.h"
#include "persistence/UICharacterList.h"
#include "persistence/UICharacterListInfo.h"
#include "persistence/UIStudioCharacterInfo.h"
#include "persistence/UIStudioCharacterList.h"

using engine::Object;

namespace {

// Builds the slot screens by hand: a list window with 40 entries, a studio strip with its own
// entries, and the popups, all wired to the screen manager. Tests then call the screen manager as
// the buttons would, and look at the objects, SpriteData and the store's commit count.
class SlotScreens : public CharacterFixture {
protected:
    engine::MemoryStore* store = nullptr;
    UICharacterList* list = nullptr;
    UIStudioCharacterList* studioList = nullptr;
    Object* window = nullptr;
    Object *loadPopup = nullptr, *savePopup = nullptr, *deletePopup = nullptr, *prompt = nullptr,
           *fullPopup = nullptr, *studioSelect = nullptr;

    void SetUp() override {
        GuardedStore::SetSettings(GuardSettings::Default());
        auto memory = std::make_unique<engine::MemoryStore>();
        // The pointer is taken before the move below gives the store away. It is only borrowed,
        // for counting commits.
        store = memory.get();
        engine::KeyValueStore::SetCurrent(std::move(memory));
        // These lists are static and would carry accessories and other items over from an earlier
        // test.
        SpriteManager::lst_iCurrentAccPartsIndex.clear();
        SpriteManager::lst_iCurrentEtcPartsIndex.clear();
        // Every slot is made empty in the store and loaded before the entries exist, so each test
        // starts from 40 empty slots.
        SpriteData::SetDefaultAllSlots();
        SpriteData::LoadAllSlots();
        CharacterFixture::SetUp();

        // The tree is built and wired inside one batch. The window, the strip and the popups are
        // already switched off when it ends.
        world.BeginBatch();
        window = Object::Create("g_uiCharacterList", scene);
        list = window->AddComponent<UICharacterList>();
        list->_spriteManager = model;
        // The list is indexed by slot number, so it has one place more than there are slots, and
        // place 0 stays empty.
        list->_uiCharacterListInfo.resize(SpriteData::kSlotCount + 1);
        for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot)
            list->_uiCharacterListInfo[static_cast<size_t>(slot)] = MakeEntry(window, slot);
        window->SetActive(false);

        Object* strip = Object::Create("StudioList", scene);
        studioList = strip->AddComponent<UIStudioCharacterList>();
        studioList->_spriteManager = model;
        studioList->_studioCharacterInfo.resize(SpriteData::kSlotCount + 1);
        // Unlike the list window, the strip also gets an entry at index 0, which stands for no
        // save slot and must stay hidden.
        for (int slot = 0; slot <= SpriteData::kSlotCount; ++slot) {
            // A gap in the list is allowed and skipped.
            if (slot == 7) continue;
            Object* e = Object::Create("StudioEntry_" + std::to_string(slot), strip);
            auto* info = e->AddComponent<UIStudioCharacterInfo>();
            info->_studioCharacterList = studioList;
            CharacterImage* image = BuildCharacterLayers(e, "Preview");
            image->_spriteManager = model;
            info->_characterImage = image;
            studioList->_studioCharacterInfo[static_cast<size_t>(slot)] = info;
        }
        strip->SetActive(false);

        // Makes a popup that starts closed, stores it in the screen manager's field and returns
        // the plain pointer for the test to look at.
        auto popup = [&](const char* name, engine::Ref<Object>& field) {
            Object* o = Object::Create(name, scene);
            o->SetActive(false);
            field = o;
            return o;
        };
        loadPopup = popup("Load", screens->g_CharacterListLoadPopup);
        savePopup = popup("Save", screens->g_CharacterListSavePopup);
        deletePopup = popup("Delete", screens->g_CharacterListDeletePopup);
        prompt = popup("Prompt", screens->g_CharacterSavePopup);
        fullPopup = popup("Full", screens->g_CharacterSlotFullPopup);
        studioSelect = popup("StudioSelect", screens->g_uiStudioSelect);
        screens->g_uiCharacterList = window;
        screens->_uiCharacterList = list;
        screens->_spriteManager = model;
        world.EndBatch();
        // Capture starts last, so WasLogged sees messages from the test body and not from the
        // building above.
        engine::Log::StartCapture();
    }

    void TearDown() override {
        engine::Log::StopCapture();
        GuardedStore::SetSettings(GuardSettings::Default());
    }

    // The index is left unset here; the list gives each entry its number, which the first test
    // checks.
    UICharacterListInfo* MakeEntry(Object* parent, int slot) {
        Object* o = Object::Create("Entry_" + std::to_string(slot), parent);
        auto* entry = o->AddComponent<UICharacterListInfo>();
        entry->g_SlotCommon = Object::Create("g_SlotCommon", o);
        entry->g_CharSelect_SpecialStudio = Object::Create("g_CharSelect_SpecialStudio", o);
        entry->g_DefaultCharacter = Object::Create("g_DefaultCharacter", o);
        CharacterImage* image = BuildCharacterLayers(o, "_characterImage");
        image->_spriteManager = model;
        entry->_characterImage = image;
        Object* field = Object::Create("_charName", entry->g_SlotCommon.Get());
        auto* input = field->AddComponent<engine::TextInput>();
        input->textComponent = Object::Create("Text", field)->AddComponent<engine::TextLabel>();
        engine::Ref<UICharacterListInfo> ref(entry);
        // Ending an edit passes the text on through SetCharacterName. The reference is looked up
        // at that moment, so the callback does nothing if the entry is gone.
        input->onEndEdit.push_back([ref](const std::string&) {
            if (UICharacterListInfo* e = ref.Get()) e->SetCharacterName();
        });
        entry->_charName = input;
        return entry;
    }

    UICharacterListInfo* Entry(int slot) const { return list->Entry(slot); }
    // Neither overload checks for null, so the object has to exist.
    static bool On(const engine::Ref<Object>& o) { return o.Get()->ActiveSelf(); }
    static bool On(const Object* o) { return o->ActiveSelf(); }
    bool PreviewOn(int slot) const { return On(Entry(slot)->_characterImage.Get()->GetObject()); }

    // Sets the front hair and replaces the accessories, putting them on in the order given. Items
    // of the ETC kind stay as they were, so a test that needs others sets them itself.
    void Dress(int hair, std::vector<int> acc) {
        model->SetClickItem(PartsType::FRONT_HAIR, hair);
        SpriteManager::lst_iCurrentAccPartsIndex.clear();
        for (int a : acc) model->SetClickItem(PartsType::ACC, a);
    }

    // Saves past the screen manager, so the entries on screen are not told about it.
    void SaveInto(int slot) { SpriteData::SetCharacterSave(slot); }

    // Switches the window off first, because the entries are refreshed when it becomes active, and
    // an open window would not become active again.
    void OpenList() {
        window->SetActive(false);
        window->SetActive(true);
    }
};

// Goes through the three scene modes with slots 2 and 5 full. The normal list shows every slot,
// the special studio only the full ones, and the basic studio leaves the list empty and uses the
// strip instead.
TEST_F(SlotScreens, EachModeShowsItsEntriesWithTheirLooks) {
    Dress(12, {4, 9});
    SaveInto(2);
    SaveInto(5);

    OpenList();
    int shown = 0;
    for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) {
        UICharacterListInfo* e = Entry(slot);
        EXPECT_EQ(e->iCharacterListIndex, slot);
        // Hidden entries are passed over here; the count after the loop catches any that should
        // have been visible.
        if (!On(e->GetObject())) continue;
        ++shown;
        const bool full = slot == 2 || slot == 5;
        EXPECT_TRUE(On(e->g_SlotCommon)) << slot;
        EXPECT_FALSE(On(e->g_CharSelect_SpecialStudio)) << slot;
        // The placeholder and the preview exclude each other: an empty slot shows the first, a
        // full slot the second.
        EXPECT_EQ(On(e->g_DefaultCharacter), !full) << slot;
        EXPECT_EQ(PreviewOn(slot), full) << slot;
    }
    EXPECT_EQ(shown, 40);
    Object* preview = Entry(5)->_characterImage.Get()->GetObject();
    // Size and height of the preview depend on the mode: 0.7 and -171.1 here, 0.8 and -193 in the
    // special studio below.
    EXPECT_FLOAT_EQ(preview->localScale.x, 0.7f);
    EXPECT_FLOAT_EQ(preview->localScale.y, 0.7f);
    EXPECT_FLOAT_EQ(preview->localScale.z, 1.0f);
    EXPECT_FLOAT_EQ(preview->localPosition.y, -171.1f);
    // Drawn from the slot: its hair and both of its accessories, in order.
    CharacterImage* image = Entry(5)->_characterImage.Get();
    EXPECT_EQ(PicName(image->sprite_FrontHair), "fronthair_c3_12");
    ASSERT_EQ(image->lst_CharImage_Acc.size(), 2u);

    // The list has to be opened again after a change of mode, since the entries are laid out on
    // opening.
    model->e_GameScene = SpriteManager::STUDIO_SPECIAL;
    OpenList();
    for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) {
        UICharacterListInfo* e = Entry(slot);
        const bool full = slot == 2 || slot == 5;
        ASSERT_EQ(On(e->GetObject()), full) << slot;
        if (!full) continue;
        EXPECT_FALSE(On(e->g_SlotCommon));
        EXPECT_TRUE(On(e->g_CharSelect_SpecialStudio));
        EXPECT_FALSE(On(e->g_DefaultCharacter));
        EXPECT_FLOAT_EQ(e->_characterImage.Get()->GetObject()->localScale.x, 0.8f);
        EXPECT_FLOAT_EQ(e->_characterImage.Get()->GetObject()->localPosition.y, -193.0f);
    }

    model->e_GameScene = SpriteManager::STUDIO_BASIC;
    OpenList();
    for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) EXPECT_FALSE(On(Entry(slot)->GetObject()));

    Object* strip = studioList->GetObject();
    strip->SetActive(true);
    for (int slot = 0; slot <= SpriteData::kSlotCount; ++slot) {
        UIStudioCharacterInfo* e = studioList->_studioCharacterInfo[static_cast<size_t>(slot)].Get();
        // Slot 7 was left out of the strip in SetUp, so its reference is empty.
        if (!e) continue;
        EXPECT_EQ(e->iSlotIndex, slot);
        // Index 0 is covered here too: it must be hidden like an empty slot.
        EXPECT_EQ(On(e->GetObject()), slot == 2 || slot == 5) << slot;
    }
    EXPECT_EQ(PicName(studioList->_studioCharacterInfo[5].Get()->_characterImage.Get()->sprite_FrontHair),
              "fronthair_c3_12");
}

// Pins down when the list refreshes: the save changes nothing on the closed window, and the
// preview appears on the next opening.
TEST_F(SlotScreens, ASaveMadeElsewhereShowsTheNextTimeTheListOpens) {
    OpenList();
    EXPECT_FALSE(PreviewOn(1));
    window->SetActive(false);
    SaveInto(1);
    EXPECT_FALSE(PreviewOn(1));
    window->SetActive(true);
    EXPECT_TRUE(PreviewOn(1));
}

TEST_F(SlotScreens, LoadAndDeleteOfAnEmptySlotOpenNoPopup) {
    OpenList();
    screens->ShowCharacterList_LoadPopup(Entry(3));
    screens->ShowCharacterList_DeletePopup(Entry(3));
    EXPECT_FALSE(On(loadPopup));
    EXPECT_FALSE(On(deletePopup));
    // The remembered entries must stay unset too, or a later confirmation would find a slot to
    // work on.
    EXPECT_FALSE(screens->_loadCharListInfo);
    EXPECT_FALSE(screens->_deleteCharListInfo);
}

TEST_F(SlotScreens, SavingAnEmptySlotStoresAtOnceInOneCommitAndShowsThePreview) {
    OpenList();
    Dress(12, {});
    // Counted after dressing and just before the save, so the difference belongs to the save
    // alone.
    const int commits = store->CommitCount();
    screens->ShowCharacterList_SavePopup(Entry(4));
    EXPECT_FALSE(On(savePopup));
    EXPECT_EQ(SpriteData::GetCharacterSaveSlot(4), 1);
    // The 12 at index 6 is the front hair chosen with Dress.
    EXPECT_EQ(SpriteData::GetPartsData(4), "0,1,1,1,1,2,12,0,0,0,0,0,0,0,0,0");
    // All values of the slot go into a single commit, so a crash cannot leave half a save.
    EXPECT_EQ(store->CommitCount(), commits + 1);
    EXPECT_TRUE(PreviewOn(4));
    EXPECT_FALSE(On(Entry(4)->g_DefaultCharacter));
}

TEST_F(SlotScreens, OverwriteAsksFirstAndCancellingKeepsTheSlot) {
    Dress(12, {4});
    SaveInto(6);
    OpenList();
    // Put on after the list is open and different from the stored look, so the accessory text
    // tells whether the slot was written: "4" before, "7,8" after.
    Dress(20, {7, 8});

    screens->ShowCharacterList_SavePopup(Entry(6));
    EXPECT_TRUE(On(savePopup));
    // Cancelled: the popup closes and nothing is written.
    savePopup->SetActive(false);
    EXPECT_EQ(SpriteData::GetPartsData_ACC(6), "4");

    // The popup call remembers the entry, and the confirmation then works on it. That is why the
    // popup is opened again after the cancel.
    screens->ShowCharacterList_SavePopup(Entry(6));
    screens->ShowCharacterList_Save(false);
    EXPECT_FALSE(On(savePopup));
    EXPECT_EQ(SpriteData::GetPartsData_ACC(6), "7,8");
    // The entry is redrawn by the save itself; the list was not opened again.
    EXPECT_EQ(PicName(Entry(6)->_characterImage.Get()->sprite_FrontHair), "fronthair_c3_20");
}

TEST_F(SlotScreens, DeleteShowsThePlaceholderAndTheDefaultNameAtOnce) {
    SaveInto(8);
    // The name is set apart from the save, which does not touch it, so the delete has a typed name
    // to remove.
    SpriteData::SetNameData(8, "Mina");
    OpenList();
    EXPECT_EQ(Entry(8)->_charName.Get()->Text(), "Mina");

    screens->ShowCharacterList_DeletePopup(Entry(8));
    EXPECT_TRUE(On(deletePopup));
    // Takes no slot: it deletes the one whose entry the popup call remembered.
    screens->ShowCharacterList_Delete();
    EXPECT_FALSE(On(deletePopup));
    // The text field must change without the list being opened again.
    EXPECT_EQ(Entry(8)->_charName.Get()->Text(), "Name");
    EXPECT_TRUE(On(Entry(8)->g_DefaultCharacter));
    EXPECT_FALSE(PreviewOn(8));
    // The Temp getters read the store, so this shows that the delete was written and not only
    // displayed.
    EXPECT_EQ(SpriteData::GetTempCharacterSaveSlot(8), 0);
    EXPECT_EQ(SpriteData::GetTempNameData(8), "Name");
}

TEST_F(SlotScreens, LoadReplacesTheCurrentItemsWithTheSlotsOwnInOrder) {
    // The accessories are put on as 9, 4, so a load that sorted them would be noticed.
    Dress(12, {9, 4});
    model->SetClickItem(PartsType::ETC, 3);
    SaveInto(2);
    // A different look, with more accessories and another ETC item, which the load must replace
    // and not add to.
    Dress(20, {1, 2, 3});
    model->SetClickItem(PartsType::ETC, 5);
    OpenList();

    screens->ShowCharacterList_LoadPopup(Entry(2));
    EXPECT_TRUE(On(loadPopup));
    screens->ShowCharacterList_Load();
    EXPECT_FALSE(On(loadPopup));
    // A load closes the whole list, not just its popup.
    EXPECT_FALSE(On(window));
    EXPECT_EQ(SpriteManager::lst_iCurrentAccPartsIndex, (std::vector<int>{9, 4}));
    EXPECT_EQ(SpriteManager::lst_iCurrentEtcPartsIndex, (std::vector<int>{3}));
    // Index 6 of the base parts is the front hair: 12 from the slot, no longer 20.
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex[6], 12);
    // The editor character wears exactly the slot's items, the accessories in their saved order.
    std::vector<std::string> items;
    for (const std::string& layer : Order())
        if (layer.rfind("acc_", 0) == 0 || layer.rfind("etc_", 0) == 0) items.push_back(layer);
    // The lists above could be right while the drawn layers still held old items, so the layers
    // are compared as well.
    EXPECT_EQ(items, (std::vector<std::string>{"acc_9", "acc_4", "etc_3"}));
}

TEST_F(SlotScreens, ANameTypedOnAnEmptySlotStaysThroughASaveAndIsStoredWhole) {
    OpenList();
    engine::TextInput* field = Entry(3)->_charName.Get();
    // Long and in several scripts, so cutting the text by bytes or by characters, or changing its
    // encoding, would show.
    const std::string name = "민지 みんじ 敏智 — a name far too long for its little field";
    field->Focus();
    field->SetText(name);
    // Ending without cancel runs the callback from MakeEntry, so the name is stored before the
    // slot holds any character.
    field->EndEdit(false);
    EXPECT_EQ(SpriteData::GetTempNameData(3), name);

    screens->ShowCharacterList_SavePopup(Entry(3));
    // The slot was empty until now, and filling it must not put the default name back over the
    // typed one.
    EXPECT_EQ(SpriteData::GetTempNameData(3), name);
    EXPECT_EQ(field->Text(), name);

    // Escape gives the stored name back instead of the half-typed one.
    field->Focus();
    field->SetText("half");
    // True means the edit was cancelled.
    field->EndEdit(true);
    EXPECT_EQ(field->Text(), name);
    EXPECT_EQ(SpriteData::GetTempNameData(3), name);
}

// Follows the prompt shown when leaving the editor: save and move on, find every slot full, or
// move on without saving.
TEST_F(SlotScreens, MoveAfterSavingTakesTheFirstEmptySlotOrShowsTheNotice) {
    SaveInto(1);
    prompt->SetActive(true);
    screens->ShowStudioSelect_SAVE();
    EXPECT_FALSE(On(prompt));
    EXPECT_TRUE(On(studioSelect));
    // Slot 1 is taken, so the save goes to slot 2.
    EXPECT_EQ(SpriteData::GetCharacterSaveSlot(2), 1);

    studioSelect->SetActive(false);
    for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) SaveInto(slot);
    const std::string before = SpriteData::GetTempPartsData(40);
    // A look unlike the one just saved everywhere, so writing over slot 40 would change its parts
    // text.
    Dress(20, {});
    const int commits = store->CommitCount();
    prompt->SetActive(true);
    screens->ShowStudioSelect_SAVE();
    EXPECT_TRUE(On(fullPopup));
    EXPECT_FALSE(On(studioSelect));
    // With no free slot nothing may be committed, and the studio choice stays closed until the
    // player has decided.
    EXPECT_EQ(store->CommitCount(), commits);
    EXPECT_EQ(SpriteData::GetTempPartsData(40), before);
    screens->HidePopup_CharSlotFull();
    EXPECT_FALSE(On(fullPopup));

    prompt->SetActive(true);
    screens->ShowStudioSelect_NOSAVE();
    EXPECT_TRUE(On(studioSelect));
    EXPECT_FALSE(On(prompt));
    // Going on without saving works even with full slots and leaves the store alone.
    EXPECT_EQ(store->CommitCount(), commits);
}

// All three panels are open together, and each press of the key may close only the front one.
TEST_F(SlotScreens, TheBackKeyClosesTheFrontSlotPanelFirst) {
    window->SetActive(true);
    deletePopup->SetActive(true);
    loadPopup->SetActive(true);
    const std::vector<Object*> order = {loadPopup, deletePopup, window};
    for (Object* expected : order) {
        // The key is held for one step and released for the next, so every pass of the loop counts
        // as a new press.
        world.SetBackKey(true);
        world.Step();
        world.SetBackKey(false);
        world.Step();
        EXPECT_FALSE(On(expected)) << expected->Name();
    }
}

TEST_F(SlotScreens, EntriesWithoutARealSlotLogAndDoNothing) {
    SaveInto(1);
    OpenList();
    for (int bad : {0, 41, -3}) {
        // Entry 1 belongs to a full slot, so the number put in by hand is the only reason for the
        // calls to be refused. 0 and 41 lie just outside the range.
        UICharacterListInfo* e = Entry(1);
        e->iCharacterListIndex = bad;
        const int commits = store->CommitCount();
        screens->ShowCharacterList_LoadPopup(e);
        screens->ShowCharacterList_SavePopup(e);
        screens->ShowCharacterList_DeletePopup(e);
        EXPECT_FALSE(On(loadPopup));
        EXPECT_FALSE(On(savePopup));
        EXPECT_FALSE(On(deletePopup));
        EXPECT_EQ(store->CommitCount(), commits);
        EXPECT_TRUE(engine::Log::WasLogged("ShowCharacterList_SavePopup: no save slot " +
                                           std::to_string(bad) + ", ignored"));
    }
    // A pending overwrite whose entry is gone writes nothing.
    screens->_saveCharListInfo.Reset();
    screens->ShowCharacterList_Save(false);
    EXPECT_TRUE(engine::Log::WasLogged("ShowCharacterList_Save: no slot list entry, ignored"));
}

TEST_F(SlotScreens, ADamagedRecordStillShowsACharacter) {
    SaveInto(9);
    // Guards that fail read back as empty texts: the preview falls back to
    // the empty slot's record instead of a hole.
    SpriteData::m_PartsBaseSave[9] = "";
    // The damage is done to the copy in memory, which the entries draw from. This text has two
    // parts but no numbers.
    SpriteData::m_PartsSave_LensColor[9] = "x,y";
    // One good number, an empty part and a word: the list must get past the bad parts without
    // losing the preview.
    SpriteData::m_PartsAccSave[9] = "4,,bad";
    // Slot 10 tests the state instead: 7 is neither empty (0) nor full (1), and the entry must
    // show the placeholder.
    SpriteData::m_iCharacterSaveSlot[10] = 7;
    OpenList();
    EXPECT_TRUE(PreviewOn(9));
    CharacterImage* image = Entry(9)->_characterImage.Get();
    // Checks that a real body is drawn; an active preview alone could still be blank.
    EXPECT_TRUE(Shown(image->sprite_BodySkin));
    EXPECT_EQ(PicName(image->sprite_EyeLine), "eyeline_1_f0");
    EXPECT_TRUE(On(Entry(10)->GetObject()));
    EXPECT_TRUE(On(Entry(10)->g_DefaultCharacter));
    EXPECT_TRUE(engine::Log::WasLogged("Save slot 10 has state 7; shown as empty"));
}

TEST_F(SlotScreens, ATapOnTheStudioListPutsACopyOfThatSlotOnTheBoard) {
    Dress(12, {4});
    SaveInto(3);
    Object* board = Object::Create("t_Panel_StudioBasicContainer", scene);
    // The tapped copy is placed under this board, which is checked below.
    model->t_Panel_StudioBasicContainer = board;
    model->_characterImagePrefeb =
        engine::Template([](Object* parent) { return BuildCharacterLayers(parent, "Copy")->GetObject(); });
    // A static list, emptied before and after, so that no character of this world is left in it
    // for another test.
    SpriteManager::lst_CurrentCharacter_StudioBasic.clear();
    studioList->GetObject()->SetActive(true);

    studioList->_studioCharacterInfo[3].Get()->SetClick();
    ASSERT_EQ(SpriteManager::lst_CurrentCharacter_StudioBasic.size(), 1u);
    CharacterImage* copy = SpriteManager::lst_CurrentCharacter_StudioBasic[0].Get();
    EXPECT_EQ(copy->GetObject()->Parent(), board);
    // The copy wears the look saved in the slot.
    EXPECT_EQ(PicName(copy->sprite_FrontHair), "fronthair_c3_12");

    // An entry whose slot is empty (or no slot at all) places nothing.
    for (int slot : {0, 4}) {
        // The entry of the full slot 3 is pointed at other slots: 0 is not a slot at all, 4 is a
        // real but empty one.
        UIStudioCharacterInfo* entry = studioList->_studioCharacterInfo[3].Get();
        entry->iSlotIndex = slot;
        entry->SetClick();
        EXPECT_TRUE(engine::Log::WasLogged("Studio copy of save slot " + std::to_string(slot) +
                                           " asked for, but it holds no character; ignored"));
    }
    // Still only the copy from the first tap.
    EXPECT_EQ(SpriteManager::lst_CurrentCharacter_StudioBasic.size(), 1u);
    SpriteManager::lst_CurrentCharacter_StudioBasic.clear();
}

}  // namespace
