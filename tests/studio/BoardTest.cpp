/*
 * Tests the studio board: placing characters, decorations, text images and text boxes, dragging
 * them, and removing them by trash or by tab. Placement goes through the model, which adds an
 * object to the board and an entry to one of the static SpriteManager lists; text boxes share the
 * list of the text images. Removal shortens the list at once, but the object leaves the board only
 * when the frame ends, so tests step the world before counting children. Random placement can be
 * scripted through the world, which makes positions predictable where a test needs them.
 */
#include <algorithm>

#include "character/BeautyButtonManager.h"
#include "character/UIPartsList.h"
#include "engine/CanvasGroup.h"
#include "engine/Picture.h"
#include "studio/Draggable_Character.h"
#include "studio/Draggable_TextBox.h"
#include "studio/StudioFixture.h"

using engine::Object;
using engine::Picture;
using engine::Vec2;
using engine::Vec3;

namespace {

// The accessors index the static lists directly, so an index is valid only after that many objects
// of the kind have been placed and not yet removed.
struct Board : StudioWorld {
    void SetUp() override {
        StudioWorld::SetUp();
        EnterBasic();
    }
    DecoObject* Deco(size_t i) const { return SpriteManager::lst_CurrentBackDeco_StudioBasic[i].Get(); }
    Object* Text(size_t i) const { return SpriteManager::lst_CurrentTextImage_StudioBasic[i].Get(); }
    Picture* TextPicture(size_t i) const { return Text(i)->GetComponent<DecoObject>()->sprite_Image.Get(); }
    CharacterImage* Copy(size_t i) const { return SpriteManager::lst_CurrentCharacter_StudioBasic[i].Get(); }
    // Places one object of each list and a text box, in this order.
    // The decoration goes left of the character and the text image right of it, apart from each other.
    void FillAllKinds() {
        // Decoration and text image each use one int for the side and two floats for the spot. The
        // decoration takes 0 and (-200, 40), the text image 1 and (170, -40).
        world.scriptedInts = {0, 1};
        world.scriptedFloats = {-200, 40, 170, -40};
        model->SetCharacterCopy_BasicStudio(1);
        model->SetCharacter_BackDeco(4, nullptr);
        model->SetCharacter_TextImage(3, nullptr);
        model->SetCharacter_TextBox(nullptr);
        world.Step();
    }
    engine::Vec2 TrashPoint() const { return ScreenOf(trash->GetObject()); }
};

TEST_F(Board, TheSameDecorationTwiceGivesTwoObjectsAtTheirOwnSpots) {
    // side, then x, then y, for each placement
    world.scriptedInts = {1, 0};
    // Side 1 pairs with the positive x of 230 and side 0 with the negative x of -130. All four
    // numbers are limits of the allowed ranges, so the ends are shown to be usable.
    world.scriptedFloats = {230, 400, -130, -60};
    model->SetCharacter_BackDeco(6, nullptr);
    model->SetCharacter_BackDeco(6, nullptr);
    ASSERT_EQ(SpriteManager::lst_CurrentBackDeco_StudioBasic.size(), 2u);
    EXPECT_NE(Deco(0), Deco(1));
    EXPECT_EQ(Deco(0)->GetObject()->localPosition, (Vec3{230, 400, 0}));
    EXPECT_EQ(Deco(1)->GetObject()->localPosition, (Vec3{-130, -60, 0}));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Deco(i)->GetObject()->Parent(), TheBoard());
        EXPECT_EQ(Deco(i)->GetObject()->Tag(), "DecoItem");
        EXPECT_EQ(Deco(i)->iDecoIndex, 6);
        EXPECT_EQ(Deco(i)->iDecoType, 1);
        const auto& first = model->c_HaveBackDeco[6].sprite_HaveBackDeco[0];
        EXPECT_EQ(Deco(i)->sprite_Image->sprite, first);
        // The object takes the size of its first picture, so decorations of different dimensions
        // are not stretched.
        EXPECT_EQ(Deco(i)->sprite_Image->GetObject()->size,
                  (Vec2{float(first->width), float(first->height)}));
    }
    // The model's own reference follows the most recent placement, here the second one.
    EXPECT_EQ(model->sprite_BackgroundDeco.Get(), Deco(1)->sprite_Image.Get());
    EXPECT_EQ(LiveChildren(), BoardCount());
}

TEST_F(Board, RandomSpotsStayInsideTheirRanges) {
    // No scripted numbers here, so the real random source is used. The loop covers decorations 0
    // to 9 and text images 1 to 40.
    for (int i = 0; i < 60; ++i) {
        model->SetCharacter_BackDeco(i % 10, nullptr);
        model->SetCharacter_TextImage(1 + i % 40, nullptr);
    }
    for (auto& d : SpriteManager::lst_CurrentBackDeco_StudioBasic) {
        Vec3 p = d.Get()->GetObject()->localPosition;
        // Two separate bands leave the strip between -130 and 130 free on both sides of the
        // middle. Text images have narrower bands, ending at 200 and -210.
        EXPECT_TRUE((p.x >= 130 && p.x <= 230) || (p.x >= -260 && p.x <= -130)) << p.x;
        EXPECT_TRUE(p.y >= -60 && p.y <= 400) << p.y;
    }
    for (auto& t : SpriteManager::lst_CurrentTextImage_StudioBasic) {
        Vec3 p = t.Get()->localPosition;
        EXPECT_TRUE((p.x >= 130 && p.x <= 200) || (p.x >= -210 && p.x <= -130)) << p.x;
        EXPECT_TRUE(p.y >= -60 && p.y <= 400) << p.y;
    }
}

TEST_F(Board, DecorationKindsFollowTheirTable) {
    struct Case {
        int item, type;
    };
    for (Case c : {Case{0, 0}, Case{1, 2}, Case{3, 2}, Case{6, 1}, Case{22, 2}, Case{31, 2}, Case{32, 1},
                   Case{50, 0}, Case{55, 1}, Case{56, 0}, Case{99, 0}}) {
        model->SetCharacter_BackDeco(c.item, nullptr);
        // Nothing is cleared between cases, so the newest decoration is the last in the list.
        EXPECT_EQ(SpriteManager::lst_CurrentBackDeco_StudioBasic.back().Get()->iDecoType, c.type) << c.item;
    }
}

TEST_F(Board, MirrorSwitchTurnsOnlyLaterDecorations) {
    model->SetCharacter_BackDeco(5, nullptr);
    // The switch is static and read at placement. Turning it on or off later leaves decorations
    // already on the board as they are.
    SpriteManager::m_iCurrentBgItemReversal = 1;
    model->SetCharacter_BackDeco(5, nullptr);
    SpriteManager::m_iCurrentBgItemReversal = 0;
    model->SetCharacter_BackDeco(5, nullptr);
    auto turn = [&](size_t i) { return Deco(i)->sprite_Image->GetObject()->localEulerAngles.y; };
    EXPECT_EQ(turn(0), 0);
    EXPECT_EQ(turn(1), 180);
    EXPECT_EQ(turn(2), 0);
    // Mirrored on the screen: the picture's map runs right to left.
    EXPECT_LT(Deco(1)->sprite_Image->GetObject()->LocalToWorld().a, 0);
}

TEST_F(Board, TextImagesFromTwentyNineTakeTheTextColourWhenPlaced) {
    // The colour number counts from one while the table counts from zero, so 3 selects
    // color_Text[2] and 5 selects color_Text[4].
    SpriteManager::m_iCurrentTextColor = 3;
    model->SetCharacter_TextImage(28, nullptr);
    model->SetCharacter_TextImage(29, nullptr);
    // Changed after image 29 was placed, to show that the colour is taken once: 29 keeps colour 3
    // and only image 40 gets 5. Image 28 lies below the limit and stays white.
    SpriteManager::m_iCurrentTextColor = 5;
    model->SetCharacter_TextImage(40, nullptr);
    EXPECT_EQ(TextPicture(0)->color, engine::Color::White());
    EXPECT_EQ(TextPicture(1)->color, SpriteManager::color_Text[2]);
    EXPECT_EQ(TextPicture(2)->color, SpriteManager::color_Text[4]);
    EXPECT_EQ(Text(1)->Tag(), "TextImage");
    EXPECT_EQ(Text(1)->GetComponent<DecoObject>()->iDecoIndex, 29);
    EXPECT_EQ(Text(1)->GetComponent<DecoObject>()->iDecoType, 0);
    EXPECT_EQ(TextPicture(1)->sprite, model->sprite_HaveTextImage[29]);
}

TEST_F(Board, UnknownItemsPlaceNothing) {
    engine::LogCapture log;
    // Each number here is just outside its range or names a slot with nothing in it. The calls
    // must log and return without leaving a list entry or a child behind.
    model->SetCharacter_BackDeco(100, nullptr);
    model->SetCharacter_BackDeco(-1, nullptr);
    model->SetCharacter_TextImage(41, nullptr);
    model->SetCharacter_Pattern(20);
    model->SetCharacterCopy_BasicStudio(3);  // an empty slot
    model->SetCharacterCopy_BasicStudio(41);
    EXPECT_EQ(BoardCount(), 0u);
    EXPECT_EQ(TheBoard()->ChildCount(), 0u);
    EXPECT_TRUE(log.Has("There is no decoration 100"));
    EXPECT_TRUE(log.Has("There is no text image 41"));
    EXPECT_TRUE(log.Has("There is no background pattern 20"));
    EXPECT_TRUE(log.Has("Slot 3 holds no saved character; nothing is placed"));
    // The refused pattern must not disturb the one on show, which is still the first.
    EXPECT_EQ(model->sprite_Pattern->sprite, model->sprite_HavePattern[0]);
}

TEST_F(Board, ACharacterCopyIsTheSavedCharacter) {
    model->SetCharacterCopy_BasicStudio(2);
    ASSERT_EQ(SpriteManager::lst_CurrentCharacter_StudioBasic.size(), 1u);
    Object* copy = Copy(0)->GetObject();
    EXPECT_EQ(copy->Tag(), "CopyChar");
    EXPECT_EQ(copy->localPosition, (Vec3{0, -100, 0}));
    EXPECT_EQ(copy->localScale, (Vec3{1, 1, 1}));
    // Front hair 12 in hair colour 5, as the slot has it.
    EXPECT_EQ(Copy(0)->sprite_FrontHair->sprite, model->c_HaveFrontHair[5].sprite_HaveFrontHair[12]);
    // The copy has to be draggable as soon as it is placed.
    EXPECT_TRUE(Copy(0)->_dragCharacter->Enabled());
}

TEST_F(Board, DraggingBringsAnyObjectToTheFrontOfAllLists) {
    FillAllKinds();
    // Each of the four, dragged in turn from the back, ends in front of the other three.
    for (int round = 0; round < 4; ++round) {
        // Child 0 is the rearmost. After each round the dragged object moves to the end, so the
        // next round finds another one here and four rounds cover all kinds.
        Object* back = TheBoard()->Child(0);
        // What the pointer has to hit depends on the kind: the body skin of a character, the
        // picture of a decoration or text image, or the body of a text box.
        Object* grab = back->Tag() == "CopyChar"
                           ? back->GetComponent<CharacterImage>()->sprite_BodySkin->GetObject()
                       : back->Tag() == "DecoItem" || back->Tag() == "TextImage"
                           ? back->GetComponent<DecoObject>()->sprite_Image->GetObject()
                           : back->Find("g_TextBoxBody");
        Vec2 from = ScreenOf(grab);
        Press(from);
        MoveTo(from + Vec2{10, 0});  // past the drag threshold: the drag begins here
        // Measured after the drag has begun, so the travel counted is from offset (10, 0) to (50,
        // 30), which is 40 across and 30 down.
        Vec3 before = back->WorldPosition();
        MoveTo(from + Vec2{50, 30});
        Release(from + Vec2{50, 30});
        EXPECT_EQ(back->SiblingIndex(), 3) << back->Name();
        // It kept its distance to the pointer: it moved as far as the pointer did.
        Vec3 moved = back->WorldPosition() - before;
        EXPECT_NEAR(moved.x, 40 * StudioLayoutScale(), 1e-4) << back->Name();
        // The sign flips because screen y grows downwards and world y upwards. The layout scale
        // turns pointer travel into world units.
        EXPECT_NEAR(moved.y, -30 * StudioLayoutScale(), 1e-4) << back->Name();
    }
    EXPECT_EQ(LiveChildren(), BoardCount());
}

TEST_F(Board, TrashMarkersShowOnlyWhileDragging) {
    model->SetCharacter_BackDeco(4, nullptr);
    Picture* picture = Deco(0)->sprite_Image.Get();
    Vec2 from = ScreenOf(picture->GetObject());
    EXPECT_FALSE(MarkersShown());
    Press(from);
    MoveTo(from + Vec2{20, 0});
    EXPECT_TRUE(MarkersShown());
    // While dragged, the picture takes no hits, so the pointer can find what lies beneath it. If
    // this were not restored on release, the object could not be picked up again.
    EXPECT_FALSE(picture->hitTarget);
    MoveTo(from + Vec2{60, 10});
    Release(from + Vec2{60, 10});
    EXPECT_FALSE(MarkersShown());
    EXPECT_TRUE(picture->hitTarget);
}

TEST_F(Board, ADragReleasedOutsideTheWindowEndsCleanly) {
    model->SetCharacterCopy_BasicStudio(1);
    CharacterImage* copy = Copy(0);
    Vec2 from = ScreenOf(copy->sprite_BodySkin->GetObject());
    Press(from);
    MoveTo(from + Vec2{30, 0});
    // A character is made of several pictures, so the canvas group switches hits off for all of
    // them together, where a decoration uses the flag of its single picture.
    EXPECT_FALSE(copy->_canvasGroup->blocksRaycasts);
    // Negative coordinates lie outside the window, where there is nothing to drop on. The drag
    // must still end, hide the markers and keep the character.
    MoveTo({-50, -80});
    Release({-50, -80});
    EXPECT_FALSE(MarkersShown());
    EXPECT_TRUE(copy->_canvasGroup->blocksRaycasts);
    EXPECT_EQ(SpriteManager::lst_CurrentCharacter_StudioBasic.size(), 1u);
}

TEST_F(Board, DroppingOnTheTrashThrowsAwayThatObjectOnly) {
    FillAllKinds();
    // Together with FillAllKinds this makes two of each kind: 2 characters, 2 decorations and 4
    // entries in the text list, two of them text boxes.
    model->SetCharacter_BackDeco(4, nullptr);
    model->SetCharacter_TextImage(3, nullptr);
    model->SetCharacterCopy_BasicStudio(1);
    model->SetCharacter_TextBox(nullptr);
    world.Step();
    struct Case {
        const char* tag;
        size_t characters, decos, texts;
    };
    // The expected counts build on each other, since nothing is refilled between rows. The text
    // list goes from 4 to 3 with the text image and to 2 with the text box, and the character list
    // drops to 1 last.
    for (Case c : {Case{"DecoItem", 2, 1, 4}, Case{"TextImage", 2, 1, 3}, Case{"TextBox", 2, 1, 2},
                   Case{"CopyChar", 1, 1, 2}}) {
        Object* victim = nullptr;
        // Takes the rearmost object of the kind. A text box is recognised by its body child,
        // because the tag on its root need not be the one named in the row.
        for (const auto& child : TheBoard()->Children())
            if (child->Tag() == c.tag || (child->Find("g_TextBoxBody") && std::string(c.tag) == "TextBox")) {
                victim = child.get();
                break;
            }
        ASSERT_NE(victim, nullptr) << c.tag;
        // The drag has to start on a part that reacts to the pointer, which is a child of the
        // object on the board, not the object itself.
        Object* grab = std::string(c.tag) == "CopyChar"  ? victim->Find("sprite_BodySkin")
                       : std::string(c.tag) == "TextBox" ? victim->Find("g_TextBoxBody")
                                                         : victim->Find("sprite_Image");
        Drag(ScreenOf(grab), TrashPoint());
        EXPECT_EQ(SpriteManager::lst_CurrentCharacter_StudioBasic.size(), c.characters) << c.tag;
        EXPECT_EQ(SpriteManager::lst_CurrentBackDeco_StudioBasic.size(), c.decos) << c.tag;
        EXPECT_EQ(SpriteManager::lst_CurrentTextImage_StudioBasic.size(), c.texts) << c.tag;
        // Gone from the board by the end of the frame, the text box with its whole root.
        EXPECT_EQ(TheBoard()->ChildCount(), BoardCount()) << c.tag;
        EXPECT_FALSE(MarkersShown());
    }
}

TEST_F(Board, AnObjectWithAnotherTagIsNotThrownAway) {
    engine::LogCapture log;
    model->SetCharacter_BackDeco(4, nullptr);
    Object* deco = Deco(0)->GetObject();
    // The trash goes by tag to choose the list to remove from. Without a known tag it logs and
    // leaves both the object and its list entry alone.
    deco->SetTag("Untagged");
    Drag(ScreenOf(deco->Find("sprite_Image")), TrashPoint());
    EXPECT_EQ(SpriteManager::lst_CurrentBackDeco_StudioBasic.size(), 1u);
    EXPECT_FALSE(deco->IsDestroying());
    EXPECT_FALSE(MarkersShown());
    EXPECT_TRUE(log.Has("The trash takes no object tagged \"Untagged\""));
}

TEST_F(Board, ClearingATabClearsItsKindOnly) {
    struct Case {
        int tab;
        size_t characters, decos, texts;
        bool patternReset;
    };
    // Tab 1 clears characters, 2 decorations, 3 the pattern and 4 the text list with its image and
    // box. Tab 100 clears everything and the unknown tab 7 nothing, so its row equals the filled
    // board.
    for (Case c : {Case{1, 0, 1, 2, false}, Case{2, 1, 0, 2, false}, Case{3, 1, 1, 2, true},
                   Case{4, 1, 1, 0, false}, Case{100, 0, 0, 0, true}, Case{7, 1, 1, 2, false}}) {
        // Empties what the previous row left, and the frame after it removes the objects, so
        // FillAllKinds starts from a bare board.
        model->SetCharacterPartsReset(100);
        world.Step();
        FillAllKinds();
        // Any pattern other than the first will do; it lets the later comparison tell a reset from
        // no change.
        model->SetCharacter_Pattern(5);
        trash->iTapIndex = c.tab;
        trash->SetClick();
        EXPECT_EQ(SpriteManager::lst_CurrentCharacter_StudioBasic.size(), c.characters) << c.tab;
        EXPECT_EQ(SpriteManager::lst_CurrentBackDeco_StudioBasic.size(), c.decos) << c.tab;
        EXPECT_EQ(SpriteManager::lst_CurrentTextImage_StudioBasic.size(), c.texts) << c.tab;
        EXPECT_EQ(model->sprite_Pattern->sprite == model->sprite_HavePattern[0], c.patternReset) << c.tab;
        // The lists were already short above; this frame lets the destroyed objects leave, after
        // which children and list entries agree again.
        world.Step();
        EXPECT_EQ(TheBoard()->ChildCount(), BoardCount()) << c.tab;
    }
}

TEST_F(Board, ClearingTheBackgroundDropsTheMarksFromTheSecondButtonOn) {
    UIPartsList* list = screens->_uiPartList_Basic[3].Get();
    ASSERT_NE(list, nullptr);
    list->ButtonAt(4)->SetClick();
    // Set by hand so that both marks are on. Clearing walks the buttons from index 1, so the mark
    // on button 0 has to stay while the one on button 4 goes out.
    list->ButtonAt(0)->g_ButtonSelect->SetActive(true);
    EXPECT_EQ(model->sprite_Pattern->sprite, model->sprite_HavePattern[4]);
    trash->iTapIndex = 3;
    trash->SetClick();
    EXPECT_TRUE(list->ButtonAt(0)->g_ButtonSelect->ActiveSelf());
    EXPECT_FALSE(list->ButtonAt(4)->g_ButtonSelect->ActiveSelf());
}

TEST_F(Board, LeavingTheStudioLeavesNothingOfTheBoard) {
    FillAllKinds();
    model->SetCharacter_Pattern(6);
    screens->HideStudioBasic();
    // The lists are empty as soon as the screen is hidden, and the children follow one frame
    // later.
    EXPECT_EQ(BoardCount(), 0u);
    world.Step();
    EXPECT_EQ(TheBoard()->ChildCount(), 0u);
    EXPECT_EQ(model->sprite_Pattern->sprite, model->sprite_HavePattern[0]);
    // Entering again shows that the board itself survived and comes back active and empty.
    EnterBasic();
    EXPECT_EQ(TheBoard()->ChildCount(), 0u);
    EXPECT_TRUE(TheBoard()->ActiveInHierarchy());
}

TEST_F(Board, ThousandsOfObjectsStillDragAndClear) {
    // Each of the 100 decorations is placed 30 times, so all kinds of animation run at once during
    // the frames below.
    for (int i = 0; i < 3000; ++i) model->SetCharacter_BackDeco(i % 100, nullptr);
    Frames(3);
    Vec2 at = ScreenOf(Deco(0)->sprite_Image->GetObject());
    // Whatever lies on top there is dragged, and it comes to the front.
    Object* grabbed = world.HitTest(at)->Parent();
    Drag(at, at + Vec2{25, 25}, 3);
    // 2999 is the last index among 3000 children, which is the front.
    EXPECT_EQ(grabbed->SiblingIndex(), 2999);
    trash->iTapIndex = 2;
    trash->SetClick();
    world.Step();
    EXPECT_EQ(TheBoard()->ChildCount(), 0u);
}

}  // namespace
