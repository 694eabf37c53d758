/*
 * Works the character editor as a player would, through item buttons, colour chips and window
 * buttons, and checks the outcome in SpriteManager's static choices, in the pictures on the layers
 * and in the marks on the buttons. Taps and SetClickItem change the current character, resets put
 * it back and loading a slot replaces it, while painting a slot onto a copy must leave it alone.
 * Removed item images may linger until the world steps, so tests step before they count what is
 * left. The lens selection survives the start of a new model, so tests that change it leave it at
 * 0.
 */
#include "app/UIButtonManager.h"
#include "character/BeautyButtonHairColor.h"
#include "character/BeautyButtonLensColor.h"
#include "character/BeautyButtonTextColor.h"
#include "character/ButtonHide.h"
#include "character/CharacterFixture.h"
#include "character/CharacterSlot.h"
#include "persistence/SpriteData.h"
#include "studio/UIFrameManager.h"

using engine::Object;
using Base = std::array<int, kBasePartsCount>;

class Editor : public CharacterFixture {
protected:
    // The selection mark follows the last choice in a category, even a tap that takes an accessory
    // off.
    bool Selected(PartsType type, int item) const { return Button(type, item)->g_ButtonSelect->ActiveSelf(); }
    // The wearing check matters for accessories and extra items, where several can be worn
    // together.
    bool Worn(PartsType type, int item) const { return Button(type, item)->g_ButtonEquipCheck->ActiveSelf(); }
};

TEST_F(Editor, StartsWithTheStartCharacter) {
    // Each static gets a value other than its start one, so the checks below prove that creating a
    // model resets it.
    SpriteManager::m_iCurrentBasePartsIndex[9] = 4;
    SpriteManager::lst_iCurrentAccPartsIndex = {3};
    SpriteManager::m_iCurrentTextColor = 2;
    SpriteManager::m_iCurrentLensSelectNum = 2;
    Object* o = Object::Create("Other");
    auto* fresh = o->AddComponent<SpriteManager>();
    // The newest model takes over as the shared instance, even though the fixture's model still
    // exists.
    EXPECT_EQ(SpriteManager::_incetance, fresh);
    // The ten entries not listed are 0, so the 4 put at position 9 must be gone.
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex, (Base{0, 1, 1, 1, 1, 2}));
    EXPECT_TRUE(SpriteManager::lst_iCurrentAccPartsIndex.empty());
    EXPECT_EQ(SpriteManager::m_iCurrentHairColor, 3);
    EXPECT_EQ(SpriteManager::m_iCurrentLensColor, (std::array<int, 2>{2, 2}));
    EXPECT_EQ(SpriteManager::m_iCurrentTextColor, 8);
    EXPECT_EQ(SpriteManager::m_iCurrentLensSelectNum, 2);  // not reset at start
    EXPECT_EQ(fresh->iClothTopDepthState, 0);
    EXPECT_EQ(fresh->e_GameScene, SpriteManager::NORMAL);
    SpriteManager::m_iCurrentLensSelectNum = 0;
}

TEST_F(Editor, TappingAnItemButtonSelectsPaintsAndRemembersItsMark) {
    BeautyButtonManager* b = Button(PartsType::CLOTH_SKIRT, 12);
    // Switched on by hand, to show that the tap clears it.
    b->g_NewImage->SetActive(true);
    b->SetClick();
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex[10], 12);
    EXPECT_EQ(PicName(editor->sprite_ClothSkirt), "skirt_12");
    EXPECT_TRUE(Selected(PartsType::CLOTH_SKIRT, 12));
    EXPECT_FALSE(b->g_NewImage->ActiveSelf());
    // The model remembers the last mark under its category number, 10 for the skirt. The tap on
    // item 3 below has to switch this one off.
    EXPECT_EQ(model->g_ItemEnableListButton[10], b->g_ButtonSelect);
    EXPECT_EQ(audio->Count("click2"), 1);

    Button(PartsType::CLOTH_SKIRT, 3)->SetClick();
    EXPECT_FALSE(Selected(PartsType::CLOTH_SKIRT, 12));
    EXPECT_TRUE(Selected(PartsType::CLOTH_SKIRT, 3));

    // Hair takes the current colour.
    SpriteManager::m_iCurrentHairColor = 11;
    Button(PartsType::BACK_HAIR, 6)->SetClick();
    EXPECT_EQ(PicName(editor->sprite_BackHair), "backhair_c11_6");
}

TEST_F(Editor, AccessoryButtonTogglesAndTheListKeepsItsOrder) {
    for (int item : {4, 9, 12}) Button(PartsType::ACC, item)->SetClick();
    EXPECT_EQ(SpriteManager::lst_iCurrentAccPartsIndex, (std::vector<int>{4, 9, 12}));
    // A second tap on a worn item takes it off and closes the gap, turning 4, 9, 12 into 4, 12.
    Button(PartsType::ACC, 9)->SetClick();
    EXPECT_EQ(SpriteManager::lst_iCurrentAccPartsIndex, (std::vector<int>{4, 12}));
    EXPECT_FALSE(Worn(PartsType::ACC, 9));
    EXPECT_TRUE(Selected(PartsType::ACC, 9));  // the mark follows the last tap
    // The button's link to its image must be cleared as well, or it would still point at an object
    // that is going away.
    EXPECT_FALSE(Button(PartsType::ACC, 9)->g_AccMakeObject);
    // Lets the removed image of item 9 leave the container before the order is read.
    world.Step();
    auto o = Order();
    // These accessories lie on top in the order they were tapped, so the last two names are the
    // ones still worn.
    EXPECT_EQ(std::vector<std::string>(o.end() - 2, o.end()), (std::vector<std::string>{"acc_4", "acc_12"}));

    Button(PartsType::ETC, 7)->SetClick();
    EXPECT_EQ(SpriteManager::lst_iCurrentEtcPartsIndex, (std::vector<int>{7}));
    EXPECT_TRUE(Worn(PartsType::ETC, 7));
    EXPECT_EQ(Order().back(), "etc_7");
}

TEST_F(Editor, StudioCategoriesAreHandedOnSafely) {
    auto* frames = Object::Create("Frames", scene)->AddComponent<UIFrameManager>();
    model->_uiFrameManager = frames;
    // These four lists are not known to the screen manager. Their buttons carry the links to the
    // model and the list that MakeList set.
    UIPartsList* frameList = MakeList(PartsType::FRAME_02, 3);
    UIPartsList* textList = MakeList(PartsType::TEXT, 3);
    UIPartsList* decoList = MakeList(PartsType::BACKGROUND_DECO, 3);
    UIPartsList* patternList = MakeList(PartsType::BACKGROUND, 3);
    frameList->ButtonAt(2)->SetClick();
    textList->ButtonAt(0)->SetClick();
    textList->ButtonAt(2)->SetClick();
    decoList->ButtonAt(1)->SetClick();
    patternList->ButtonAt(1)->SetClick();
    // Frames and backgrounds mark their button; texts and decorations do not.
    EXPECT_TRUE(frameList->ButtonAt(2)->g_ButtonSelect->ActiveSelf());
    EXPECT_TRUE(patternList->ButtonAt(1)->g_ButtonSelect->ActiveSelf());
    EXPECT_FALSE(textList->ButtonAt(2)->g_ButtonSelect->ActiveSelf());
    EXPECT_FALSE(decoList->ButtonAt(1)->g_ButtonSelect->ActiveSelf());
    // A studio tap must not write into the base items, so the start character is still there.
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex, (Base{0, 1, 1, 1, 1, 2}));
}

TEST_F(Editor, LeavingAListHidesItsNewMarks) {
    // Tells whether the new mark of button 0, and that of a later button, survives the list being
    // switched off.
    struct Case {
        PartsType type;
        bool firstKept, othersKept;
    };
    // Front hair drops all its new marks, decorations keep the one on button 0, and brows keep
    // both. The badge of the list itself goes in all three cases.
    for (Case c : {Case{PartsType::FRONT_HAIR, false, false}, Case{PartsType::BACKGROUND_DECO, true, false},
                   Case{PartsType::BROW, true, true}}) {
        // SetUp makes no decoration list, so one is built for that case.
        UIPartsList* list = c.type == PartsType::BACKGROUND_DECO ? MakeList(c.type, 3) : List(c.type);
        list->g_NewTapImage = Mark(list->GetObject(), "Badge");
        list->g_NewTapImage->SetActive(true);
        list->ButtonAt(0)->ShowNewImage();
        list->ButtonAt(2)->ShowNewImage();
        // Switching the list's object off is the only trigger. No other call asks for the
        // clean-up.
        list->GetObject()->SetActive(false);
        SCOPED_TRACE(PartsTypeName(c.type));
        EXPECT_EQ(list->ButtonAt(0)->g_NewImage->ActiveSelf(), c.firstKept);
        EXPECT_EQ(list->ButtonAt(2)->g_NewImage->ActiveSelf(), c.othersKept);
        EXPECT_FALSE(list->g_NewTapImage->ActiveSelf());
    }
}

TEST_F(Editor, ListShownFirstNumbersItsButtonsByPosition) {
    Object* tab = Object::Create("Tab", scene);
    // With the tab off while the list is built, the list is first shown when the tab is switched
    // on below.
    tab->SetActive(false);
    UIPartsList* list = MakeList(PartsType::CLOTH_VEST, 4, tab);
    // A number that fits none of the four positions, so the right ones can come only from the list
    // being shown.
    for (auto& b : list->_beautyButtonManager) b->iItemIndex = 99;
    list->_beautyButtonManager[1] = nullptr;  // an empty position
    tab->SetActive(true);
    EXPECT_EQ(list->ButtonAt(0)->iItemIndex, 0);
    EXPECT_EQ(list->ButtonAt(3)->iItemIndex, 3);
    EXPECT_TRUE(list->InitList(1));
}

TEST_F(Editor, ResetOfOneCategory) {
    model->SetClickItem(PartsType::EYELINE, 5);
    model->SetClickItem(PartsType::CLOTH_PANTS, 8);
    model->SetClickItem(PartsType::BACK_HAIR, 8);
    model->SetCharacterPartsReset(1);
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex[1], 0);
    EXPECT_FALSE(Shown(editor->sprite_EyeLine));
    EXPECT_FALSE(Selected(PartsType::EYELINE, 5));

    // Category 7 is the back hair.
    model->SetCharacterPartsReset(7);
    EXPECT_FALSE(Shown(editor->sprite_BackHair));
    EXPECT_EQ(Index(editor->sprite_FrontHair_OutLIne), 0);  // the reset paints, so the outline goes down

    // A category already at 0 is not touched, not even its mark.
    model->SetClickItem(PartsType::CLOTH_SKIRT, 0);
    // Item 0 was chosen just before, so its mark is on while the stored number is already the
    // reset value.
    model->SetCharacterPartsReset(10);
    EXPECT_TRUE(Selected(PartsType::CLOTH_SKIRT, 0));
    // The body is always reset.
    model->SetClickItem(PartsType::BODY_SKIN, 6);
    model->SetCharacterPartsReset(0);
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex[0], 0);
    EXPECT_EQ(PicName(editor->sprite_BodySkin), "skin_0");
    EXPECT_FALSE(Selected(PartsType::BODY_SKIN, 6));
    // The pants chosen at the top are still on, since no reset named category 9.
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex[9], 8);
}

TEST_F(Editor, ResetOfEachCategoryAlone) {
    struct Case {
        PartsType type;
        engine::Ref<engine::Picture> CharacterImage::*layer;
        int value;        // what the category is reset to
        const char* pic;  // the picture then shown, or null when the layer ends hidden
    };
    // Eye line, hair and clothes go back to nothing, brow and mouth to 1, make-up to 2. Front hair
    // has two rows because it paints two layers. Lens and item lists need more than one picture
    // checked and follow below, and the body is covered by the test above.
    const Case cases[] = {
        {PartsType::EYELINE, &CharacterImage::sprite_EyeLine, 0, nullptr},
        {PartsType::BROW, &CharacterImage::sprite_Brow, 1, "brow_1"},
        {PartsType::MOUTH, &CharacterImage::sprite_Mouth, 1, "mouth_1"},
        {PartsType::MAKEUP, &CharacterImage::sprite_MakeUp, 2, "makeup_2"},
        {PartsType::FRONT_HAIR, &CharacterImage::sprite_FrontHair, 0, nullptr},
        {PartsType::FRONT_HAIR, &CharacterImage::sprite_FrontHair_OutLIne, 0, nullptr},
        {PartsType::BACK_HAIR, &CharacterImage::sprite_BackHair, 0, nullptr},
        {PartsType::CLOTH_TOP, &CharacterImage::sprite_ClothTop, 0, nullptr},
        {PartsType::CLOTH_PANTS, &CharacterImage::sprite_ClothPants, 0, nullptr},
        {PartsType::CLOTH_SKIRT, &CharacterImage::sprite_ClothSkirt, 0, nullptr},
        {PartsType::CLOTH_ONEPIECE, &CharacterImage::sprite_ClothOnepiece, 0, nullptr},
        {PartsType::CLOTH_VEST, &CharacterImage::sprite_ClothVest, 0, nullptr},
        {PartsType::CLOTH_OUTER, &CharacterImage::sprite_ClothOuter, 0, nullptr},
        {PartsType::CLOTH_SOCKS, &CharacterImage::sprite_ClothSocks, 0, nullptr},
        {PartsType::CLOTH_SHOES, &CharacterImage::sprite_ClothShoes, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PartsTypeName(c.type));
        const auto k = static_cast<size_t>(c.type);
        model->SetClickItem(c.type, 3);
        // Copied after the item is chosen, so entry k is the only one the reset may change: brow 3
        // becomes 1 and the other fifteen stay.
        auto others = SpriteManager::m_iCurrentBasePartsIndex;
        model->SetCharacterPartsReset(static_cast<int>(c.type));
        others[k] = c.value;
        EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex, others);
        EXPECT_FALSE(Selected(c.type, 3));
        EXPECT_FALSE(Selected(c.type, c.value));  // the reset marks nothing
        const auto& layer = editor->*c.layer;
        EXPECT_EQ(Shown(layer), c.pic != nullptr);
        if (c.pic) {
            EXPECT_EQ(PicName(layer), c.pic);
        }
    }
    // The lens goes back to lens 1 in the current colours, shown on open eyes.
    model->SetClickItem(PartsType::EYELINE, 1);
    // Two different colours, so a reset that used one colour for both eyes, or the start colour 2,
    // would show in the picture names.
    SpriteManager::m_iCurrentLensColor = {4, 5};
    model->SetClickItem(PartsType::LENS, 3);
    model->SetCharacterPartsReset(static_cast<int>(PartsType::LENS));
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex[2], 1);
    EXPECT_EQ(PicName(editor->sprite_Lens[0]), "lens_c4_1");
    EXPECT_EQ(PicName(editor->sprite_Lens[1]), "lens_c5_1");
    EXPECT_TRUE(Shown(editor->sprite_Lens[1]));

    // Accessories and extra items: each list alone.
    for (PartsType type : {PartsType::ACC, PartsType::ETC}) {
        SCOPED_TRACE(PartsTypeName(type));
        PartsType other = type == PartsType::ACC ? PartsType::ETC : PartsType::ACC;
        for (int item : {4, 9}) model->SetClickItem(type, item);
        // One item of the other list is worn as well, to prove that the reset leaves that list
        // alone.
        model->SetClickItem(other, 2);
        model->SetCharacterPartsReset(static_cast<int>(type));
        auto& list = type == PartsType::ACC ? SpriteManager::lst_iCurrentAccPartsIndex
                                            : SpriteManager::lst_iCurrentEtcPartsIndex;
        auto& kept = type == PartsType::ACC ? SpriteManager::lst_iCurrentEtcPartsIndex
                                            : SpriteManager::lst_iCurrentAccPartsIndex;
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(kept, (std::vector<int>{2}));
        for (int item : {4, 9}) EXPECT_FALSE(Worn(type, item));
        EXPECT_TRUE(Worn(other, 2));
        model->SetClickItem(other, 2);  // off again for the next round
    }
    world.Step();
    // With the item images gone, the container must hold just the built-in layers, and none may
    // have been left out of place by the resets.
    EXPECT_EQ(Order(), std::vector<std::string>(kCharacterLayerOrder.begin(), kCharacterLayerOrder.end()));

    // Nothing but 0..17 and 100 resets anything.
    auto before = SpriteManager::m_iCurrentBasePartsIndex;
    model->SetClickItem(PartsType::BROW, 5);
    // The brow choice is meant to stay, so its new value is written into the expected copy by
    // hand.
    before[3] = 5;
    for (int p : {-1, 18, 23, 99, 101}) model->SetCharacterPartsReset(p);
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex, before);
    EXPECT_TRUE(Selected(PartsType::BROW, 5));
}

TEST_F(Editor, ChoosingAsIfTappedIgnoresTheStudioCategories) {
    UIPartsList* brows = List(PartsType::BROW);
    model->SetClickItem(PartsType::BROW, 4);
    // No list for these categories exists in this scene, so the calls must do nothing rather than
    // look for a button.
    for (PartsType type : {PartsType::BACKGROUND_DECO, PartsType::BACKGROUND, PartsType::TEXT,
                           PartsType::FRAME_01, PartsType::FRAME_03})
        model->SetClickItem(type, 4);
    EXPECT_TRUE(brows->ButtonAt(4)->g_ButtonSelect->ActiveSelf());
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex, (Base{0, 1, 1, 4, 1, 2}));
    // Unset entries belong to categories without a remembered mark. Each one that is set must be
    // the brow's, so the studio calls neither added a mark nor replaced one.
    for (const auto& mark : model->g_ItemEnableListButton)
        if (mark) {
            EXPECT_EQ(mark, brows->ButtonAt(4)->g_ButtonSelect);
        }
}

TEST_F(Editor, ResetOfAll) {
    // No start item is 3, so each category really has something to put back.
    for (int c = 0; c < kBasePartsCount; ++c) model->SetClickItem(static_cast<PartsType>(c), 3);
    model->SetClickItem(PartsType::ACC, 10);
    model->SetClickItem(PartsType::ETC, 11);
    SpriteManager::m_iCurrentHairColor = 9;
    SpriteManager::m_iCurrentLensColor = {4, 5};
    SpriteManager::m_iCurrentLensSelectNum = 1;
    auto* buttons = Object::Create("UIButtonManager", scene)->AddComponent<UIButtonManager>();
    // Takes the top away from depth 0, so the reset has a layer order to restore as well.
    buttons->SetClothTopDepth();

    // 100 resets everything, and to the start character: the eye line returns to 1 here, where its
    // own reset gives 0.
    model->SetCharacterPartsReset(100);
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex, (Base{0, 1, 1, 1, 1, 2}));
    EXPECT_TRUE(SpriteManager::lst_iCurrentAccPartsIndex.empty());
    EXPECT_TRUE(SpriteManager::lst_iCurrentEtcPartsIndex.empty());
    EXPECT_FALSE(Button(PartsType::ACC, 10)->g_AccMakeObject);
    EXPECT_FALSE(Worn(PartsType::ETC, 11));
    EXPECT_EQ(SpriteManager::m_iCurrentHairColor, 3);
    EXPECT_EQ(SpriteManager::m_iCurrentLensColor, (std::array<int, 2>{2, 2}));
    // The lens selection is a setting of the chips and not part of the character, so the reset
    // keeps it.
    EXPECT_EQ(SpriteManager::m_iCurrentLensSelectNum, 1);
    EXPECT_EQ(model->iClothTopDepthState, 0);
    // At depth 0 the top lies directly above the skirt.
    EXPECT_EQ(Index(editor->sprite_ClothTop), Index(editor->sprite_ClothSkirt) + 1);  // back with depth 0
    EXPECT_EQ(PicName(editor->sprite_EyeLine), "eyeline_1_f0");
    EXPECT_EQ(PicName(editor->sprite_Lens[1]), "lens_c2_1");
    EXPECT_EQ(PicName(editor->sprite_MakeUp), "makeup_2");
    for (auto* hidden : {&editor->sprite_ClothTop, &editor->sprite_FrontHair, &editor->sprite_BackHair,
                         &editor->sprite_ClothShoes})
        EXPECT_FALSE(Shown(*hidden));
    for (int c = 0; c < kBasePartsCount; ++c) EXPECT_FALSE(Selected(static_cast<PartsType>(c), 3)) << c;
    SpriteManager::m_iCurrentLensSelectNum = 0;
}

TEST_F(Editor, ResetInTheStudiosLeavesTheEditorAlone) {
    // Chosen while the scene is still the normal one. The same full reset must then do nothing in
    // either studio.
    model->SetClickItem(PartsType::BROW, 9);
    model->e_GameScene = SpriteManager::STUDIO_SPECIAL;
    model->SetCharacterPartsReset(100);
    model->e_GameScene = SpriteManager::STUDIO_BASIC;
    model->SetCharacterPartsReset(100);
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex[3], 9);
}

TEST_F(Editor, LoadingASlotChoosesEveryItemAsIfTapped) {
    // With selection 2 a colour chip changes the right lens alone. Loading must still set both
    // colours, here 6 and 11, and leave the selection as it was.
    SpriteManager::m_iCurrentLensSelectNum = 2;
    model->SetClickItem(PartsType::ACC, 20);
    CharacterSlot slot =
        CharacterSlot::Decode(1, "3,5,7,2,28,46,12,8,30,4,0,0,0,0,0,9", "6,11", 13, 0, "4,9", "16");
    // The screen manager takes everything off first.
    model->SetCharacter_AccAllReset();
    model->SetCharacter_EtcAllReset();
    // The lists are empty by now. Choosing an item toggles it, so one still worn from before could
    // be taken off instead of put on.
    editor->SetLoadCharacterImage(slot);

    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex,
              (Base{3, 5, 7, 2, 28, 46, 12, 8, 30, 4, 0, 0, 0, 0, 0, 9}));
    EXPECT_EQ(SpriteManager::m_iCurrentLensColor, (std::array<int, 2>{6, 11}));
    EXPECT_EQ(SpriteManager::m_iCurrentHairColor, 13);
    EXPECT_EQ(SpriteManager::lst_iCurrentAccPartsIndex, (std::vector<int>{4, 9}));
    EXPECT_EQ(SpriteManager::lst_iCurrentEtcPartsIndex, (std::vector<int>{16}));
    EXPECT_EQ(SpriteManager::m_iCurrentLensSelectNum, 2);
    // The name gives the colour first and the item second: lens 7 in the left colour 6.
    EXPECT_EQ(PicName(editor->sprite_Lens[0]), "lens_c6_7");
    EXPECT_EQ(PicName(editor->sprite_FrontHair), "fronthair_c13_12");
    ExpectColor(P(editor->sprite_MakeUp)->color, 231, 177, 143);  // make-up 46 on skin 3
    for (auto [type, item] : {std::pair{PartsType::BODY_SKIN, 3},
                              {PartsType::MOUTH, 28},
                              {PartsType::CLOTH_SHOES, 9},
                              {PartsType::ACC, 9}})
        EXPECT_TRUE(Selected(type, item)) << PartsTypeName(type);
    EXPECT_EQ(model->g_ItemEnableListButton[15], Button(PartsType::CLOTH_SHOES, 9)->g_ButtonSelect);
    // Put on before the load, so its check must have gone with the reset of all accessories.
    EXPECT_FALSE(Worn(PartsType::ACC, 20));
    SpriteManager::m_iCurrentLensSelectNum = 0;
}

TEST_F(Editor, PaintingFromASlotLeavesTheCurrentCharacterAlone) {
    // Skin 1 and accessory 2 differ from the slot's skin 3 and accessories 50 and 3, so anything
    // the copy took from the current character would show.
    model->SetClickItem(PartsType::BODY_SKIN, 1);
    model->SetClickItem(PartsType::ACC, 2);
    auto before = SpriteManager::m_iCurrentBasePartsIndex;
    CharacterImage* copy = BuildCharacterLayers(scene, "Copy");
    copy->_spriteManager = model;
    copy->SetCharacterImage(
        CharacterSlot::Decode(2, "3,14,7,2,1,27,5,8,30,4,0,0,12,0,0,9", "6,11", 13, 0, "50,3", "16"));

    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex, before);
    EXPECT_EQ(SpriteManager::lst_iCurrentAccPartsIndex, (std::vector<int>{2}));
    EXPECT_EQ(PicName(copy->sprite_BodySkin), "skin_3");
    ExpectColor(P(copy->sprite_MakeUp)->color, 193, 154, 119);  // make-up 27 on the slot's skin 3
    EXPECT_FALSE(Shown(copy->sprite_Lens[0]));                  // closed eye line 14
    // Closed eyes do not blink, so the animation is off as well.
    EXPECT_FALSE(copy->_eyeLineAniamtion->Enabled());
    EXPECT_EQ(PicName(copy->sprite_BackHair), "backhair_c13_8");
    ASSERT_EQ(copy->lst_CharImage_Acc.size(), 2u);
    // Kept so that the first image can be looked at again after the copy has been repainted.
    Object* under = copy->lst_CharImage_Acc[0].Get();
    // Not all item images go on top: accessory 50 lies directly under the vest, and extra item 16
    // directly under the body.
    EXPECT_EQ(under->SiblingIndex() + 1, Index(copy->sprite_ClothVest));
    EXPECT_EQ(copy->lst_CharImage_Etc[0]->SiblingIndex() + 1, Index(copy->sprite_BodySkin));

    // Painting again replaces the item images.
    copy->SetCharacterImage(CharacterSlot::Decode(2, "0,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0", "2,2", 3, 0, "", ""));
    EXPECT_TRUE(copy->lst_CharImage_Acc.empty());
    EXPECT_TRUE(copy->lst_CharImage_Etc.empty());
    // The replaced image is hidden at once, although its object may last until the next step. It
    // has to be read before that step.
    EXPECT_FALSE(under->ActiveSelf());
    world.Step();
    // Just the built-in layers remain, so repainting piles up no old item images.
    EXPECT_EQ(copy->Container()->ChildCount(), kCharacterLayerOrder.size());
}

TEST_F(Editor, HairColourChipRepaintsBothHairsEvenWhenNoneIsWorn) {
    auto* chip = Object::Create("Chip", scene)->AddComponent<BeautyButtonHairColor>();
    // The chip's type gives the colour number, 16 here, which is also the last record in the
    // fixture's hair tables.
    chip->_colorType = BeautyButtonHairColor::COLOR_16;
    model->SetClickItem(PartsType::BACK_HAIR, 8);
    model->SetClickItem(PartsType::FRONT_HAIR, 4);
    chip->SetClick();
    EXPECT_EQ(SpriteManager::m_iCurrentHairColor, 16);
    EXPECT_EQ(PicName(editor->sprite_FrontHair), "fronthair_c16_4");
    EXPECT_EQ(PicName(editor->sprite_BackHair), "backhair_c16_8");
    // The outline table has no colour records, so the hair colour reaches it as a tint and not as
    // another picture.
    ExpectColor(P(editor->sprite_FrontHair_OutLIne)->color, 174, 149, 225);

    // Item 0 means no hair. The chip must still store the new colour, without bringing either hair
    // back.
    model->SetClickItem(PartsType::FRONT_HAIR, 0);
    model->SetClickItem(PartsType::BACK_HAIR, 0);
    chip->_colorType = BeautyButtonHairColor::COLOR_01;
    chip->SetClick();
    EXPECT_EQ(SpriteManager::m_iCurrentHairColor, 1);
    EXPECT_FALSE(Shown(editor->sprite_FrontHair));
    EXPECT_FALSE(Shown(editor->sprite_BackHair));
    EXPECT_EQ(Index(editor->sprite_FrontHair_OutLIne), 0);
    // Two chip taps make two clicks, so the four SetClickItem calls are silent.
    EXPECT_EQ(audio->Count("click2"), 2);
}

TEST_F(Editor, LensColourChipFollowsTheLensSelection) {
    auto* select = Object::Create("UIButtonManager", scene)->AddComponent<UIButtonManager>();
    // One image for each selection: both lenses, left and right.
    for (int i = 0; i < 3; ++i)
        screens->g_LensSelectButtonImage[static_cast<size_t>(i)] = Mark(scene, "LensSel");
    auto* chip = Object::Create("Chip", scene)->AddComponent<BeautyButtonLensColor>();

    // Each step builds on the one before: {5, 5} from both, {9, 5} after the left alone, {9, 12}
    // after the right alone.
    struct Step {
        BeautyButtonLensColor::ColorType colour;
        std::array<int, 2> colours;
        const char* left;
        const char* right;
    };
    // Selection 0 both, then 1 the left lens, then 2 the right one.
    for (Step s : {Step{BeautyButtonLensColor::COLOR_05, {5, 5}, "lens_c5_1", "lens_c5_1"},
                   Step{BeautyButtonLensColor::COLOR_09, {9, 5}, "lens_c9_1", "lens_c5_1"},
                   Step{BeautyButtonLensColor::COLOR_12, {9, 12}, "lens_c9_1", "lens_c12_1"}}) {
        chip->_colorType = s.colour;
        chip->SetClick();
        EXPECT_EQ(SpriteManager::m_iCurrentLensColor, s.colours);
        EXPECT_EQ(PicName(editor->sprite_Lens[0]), s.left);
        EXPECT_EQ(PicName(editor->sprite_Lens[1]), s.right);
        EXPECT_TRUE(Shown(editor->sprite_Lens[0]));
        // Moves on to the next selection only after the chip is checked, running 0, 1, 2 and back
        // to 0. The image with that number must be the only one switched on.
        select->SetLensSelect();
        int n = SpriteManager::m_iCurrentLensSelectNum;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(screens->g_LensSelectButtonImage[static_cast<size_t>(i)]->ActiveSelf(), i == n);
    }
    EXPECT_EQ(SpriteManager::m_iCurrentLensSelectNum, 0);
    // A number outside 0 to 2 must lead back to 0, not on to 8, where there is no image to show.
    SpriteManager::m_iCurrentLensSelectNum = 7;
    select->SetLensSelect();
    EXPECT_EQ(SpriteManager::m_iCurrentLensSelectNum, 0);
}

TEST_F(Editor, TextColourChipRecoloursThePreviews) {
    std::vector<engine::Picture*> previews;
    for (int i = 0; i < 2; ++i) {
        previews.push_back(Object::Create("Preview", scene)->AddComponent<engine::Picture>());
        // Previews put into the model's list are recoloured together. Colour 7 is checked on the
        // second and colour 1 on the first, so both entries are covered.
        model->_TextUIColor.push_back(previews.back());
    }
    auto* chip = Object::Create("Chip", scene)->AddComponent<BeautyButtonTextColor>();
    chip->_colorType = BeautyButtonTextColor::COLOR_07;
    chip->SetClick();
    EXPECT_EQ(SpriteManager::m_iCurrentTextColor, 7);
    ExpectColor(previews[1]->color, 0, 155, 255);
    chip->_colorType = BeautyButtonTextColor::COLOR_01;
    chip->SetClick();
    EXPECT_EQ(SpriteManager::m_iCurrentTextColor, 1);
    ExpectColor(previews[0]->color, 230, 230, 230);
}

TEST_F(Editor, CloseButtonHidesItsWindow) {
    Object* window = Object::Create("Window", scene);
    // The button sits inside the window it closes, so it switches off its own parent.
    auto* close = Object::Create("Close", window)->AddComponent<ButtonHide>();
    close->g_Window = window;
    close->HideWindow();
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(audio->Count("click"), 1);
    // Without a sound manager the buttons still work.
    engine::Destroy(sound->GetObject());
    // The destroyed sound manager is gone for good only after a step, so the second try really
    // runs without it.
    world.Step();
    window->SetActive(true);
    close->HideWindow();
    EXPECT_FALSE(window->ActiveSelf());
}

TEST_F(Editor, SlotsAreReadFromTheSavedSlotArrays) {
    // Fills slot 5 field by field. The calls that take a slot number read these arrays, where the
    // other tests pass a decoded slot.
    SpriteData::m_PartsBaseSave[5] = "2,1,4,1,1,0,3,0,0,0,0,0,0,0,0,0";
    SpriteData::m_PartsSave_LensColor[5] = "8,9";
    SpriteData::m_PartsSave_HairColor[5] = 12;
    SpriteData::m_PartsSave_TopDepth[5] = 0;
    SpriteData::m_PartsAccSave[5] = "6";
    SpriteData::m_PartsEtcSave[5] = "";
    CharacterImage* copy = BuildCharacterLayers(scene, "Copy");
    copy->_spriteManager = model;
    copy->SetCharacterImage(5);
    // Lens 4 comes from position 2 of the base text, and 9 is the second colour, which belongs to
    // the right eye.
    EXPECT_EQ(PicName(copy->sprite_Lens[1]), "lens_c9_4");
    EXPECT_EQ(PicName(copy->sprite_FrontHair), "fronthair_c12_3");
    EXPECT_EQ(copy->lst_CharImage_Acc.size(), 1u);

    model->SetCharacter_AccAllReset();
    // The same slot again, but loaded into the editor, so this time the current choices must
    // change too.
    editor->SetLoadCharacterImage(5);
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex[6], 3);
    EXPECT_EQ(SpriteManager::m_iCurrentHairColor, 12);
    EXPECT_EQ(SpriteManager::lst_iCurrentAccPartsIndex, (std::vector<int>{6}));

    // A record that failed its guard reads as empty text: the empty slot's character, and a warning.
    engine::LogCapture log;
    SpriteData::m_PartsBaseSave[6] = "";
    SpriteData::m_PartsSave_LensColor[6] = "";
    // Painted over slot 5, so front hair 3 has to be hidden again and the eye line must become the
    // empty slot's 1.
    copy->SetCharacterImage(6);
    EXPECT_EQ(PicName(copy->sprite_EyeLine), "eyeline_1_f0");
    EXPECT_FALSE(Shown(copy->sprite_FrontHair));
    EXPECT_TRUE(
        log.Has("Slot 6 holds a damaged record; its missing or bad values are drawn as the empty slot's"));
}
