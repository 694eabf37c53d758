/*
 * Exercises the special studio's three frame kinds: showing a frame, filling its places with
 * character copies, emptying them by tab, and blinking. A place code, kind * 100 + place, ties the
 * steps together: tapping a place stores it in m_iCurrentFrameCharIndex, and the next copy goes
 * where it points. The code therefore has to be set before a copy is requested, and some tests
 * write it directly to reach values no tap would give.
 */
#include "character/eyeLineAnimation.h"
#include "engine/Picture.h"
#include "engine/TextLabel.h"
#include "studio/Draggable_Character.h"
#include "studio/StudioFixture.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

// Inside this fixture the name Frames means the fixture type itself, so its tests advance time
// with world.Step() instead of Frames(n).
struct Frames : StudioWorld {
    void SetUp() override {
        StudioWorld::SetUp();
        EnterSpecial();
    }
    // Kinds run from 1 to 3 and index the list directly, without subtracting one.
    UIFrameInfo* Screen(int kind) const { return frames->_uiFrameInfo[static_cast<size_t>(kind)].Get(); }
    // Gives null for a place that holds no copy, which the tests use to tell empty from filled.
    Object* Place(int kind, int p) const {
        return Screen(kind)->g_CurrentCharacter[static_cast<size_t>(p)].Get();
    }
    // Taps a place's button and chooses a slot for it, as the slot list does.
    void Fill(int kind, int p, int slot) {
        // Place 3 of kind 2 becomes code 203. This call must come first, because the copy below
        // goes to the place the code names.
        Screen(kind)->ShowCharacterList(kind * 100 + p);
        model->SetCharacterCopy_SpecialStudio(slot);
    }
    float CameraSize() const { return frames->_StudioCamera->orthographicSize; }
};

TEST_F(Frames, EachKindShowsItsPictureZoomAndColours) {
    struct Case {
        int kind, index;
        float camera;
        engine::Color text;
    };
    // The camera size follows the kind, 8 for the first and 12 for the others, while the text
    // colour also depends on the picture: frames 13 and 0 of kind 1 expect different colours.
    for (Case c :
         {Case{1, 13, 8, SpriteManager::SetColor(0, 0, 0)}, Case{3, 19, 12, SpriteManager::SetColor(0, 0, 0)},
          Case{2, 4, 12, SpriteManager::SetColor(162, 96, 102)},
          Case{1, 0, 8, SpriteManager::SetColor(144, 45, 45)}}) {
        frames->SetFrame(c.kind, c.index);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(Screen(k)->GetObject()->ActiveSelf(), k == c.kind) << c.kind;
        EXPECT_EQ(CameraSize(), c.camera) << c.kind;
        const auto& pictures = c.kind == 1   ? frames->sprite_HaveFrame01
                               : c.kind == 2 ? frames->sprite_HaveFrame02
                                             : frames->sprite_HaveFrame03;
        EXPECT_EQ(Screen(c.kind)->_image_Frame->sprite, pictures[static_cast<size_t>(c.index)]);
        for (auto& label : Screen(c.kind)->_text) EXPECT_EQ(label->color, c.text) << c.kind << "/" << c.index;
    }
    // The second kind's sparkles take their two colours.
    EXPECT_EQ(Screen(2)->image_Twinkle01.front()->color, SpriteManager::SetColor(255, 189, 198));
    EXPECT_EQ(Screen(2)->image_Twinkle02.front()->color, SpriteManager::SetColor(255, 219, 114));
    // There is no kind 5, so all three screens end up hidden instead of the last one staying open.
    frames->SetFrame(5, 0);
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Screen(k)->GetObject()->ActiveSelf());
}

TEST_F(Frames, AMissingFramePictureShowsTheFrameWithoutIt) {
    engine::LogCapture log;
    // Blanking one entry imitates a picture that failed to load; the screen must still open, with
    // its image switched off.
    frames->sprite_HaveFrame02[3] = nullptr;
    frames->SetFrame(2, 3);
    EXPECT_TRUE(Screen(2)->GetObject()->ActiveSelf());
    EXPECT_FALSE(Screen(2)->_image_Frame->Enabled());
    EXPECT_TRUE(log.Has("Frame 3 of kind 2 has no picture; the frame shows without it"));
    frames->SetFrame(1, 25);
    EXPECT_TRUE(log.Has("Frame 25 of kind 1 has no picture; the frame shows without it"));
    // A frame that has its picture must switch the image back on after the earlier ones went
    // without.
    frames->SetFrame(1, 2);
    EXPECT_TRUE(Screen(1)->_image_Frame->Enabled());
}

TEST_F(Frames, APlaceHoldsOneCopyFixedInIt) {
    frames->SetFrame(1, 0);
    Fill(1, 0, 1);
    Object* first = Place(1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UIFrameManager::m_iCurrentFrameCharIndex, 100);
    EXPECT_EQ(first->Parent(), Screen(1)->t_CharacterParent_Frame[0].Get());
    EXPECT_EQ(first->localPosition, (Vec3{0, -100, 0}));
    auto* character = first->GetComponent<CharacterImage>();
    // With dragging off and raycasts let through, the copy cannot be moved and does not cover the
    // button beneath it; the hit test below proves the second part.
    EXPECT_FALSE(character->_dragCharacter->Enabled());
    EXPECT_FALSE(character->_canvasGroup->blocksRaycasts);
    // Not the board's: the basic studio's lists stay empty.
    EXPECT_EQ(BoardCount(), 0u);

    // A touch on the copy reaches the place's button under it.
    Vec2 at = ScreenOf(character->sprite_BodySkin->GetObject());
    Object* hit = world.HitTest(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), "ShowCharacterList_100");

    // Filling the same place again must replace the copy, so after a step the parent has one
    // child, not two.
    Fill(1, 0, 2);
    world.Step();
    EXPECT_NE(Place(1, 0), first);
    EXPECT_EQ(Screen(1)->t_CharacterParent_Frame[0]->ChildCount(), 1u);
}

TEST_F(Frames, CodesThatNameNoPlaceAndEmptySlotsPlaceNothing) {
    engine::LogCapture log;
    Fill(3, 0, 1);
    // Counted once a valid copy is in place, so a copy created and then left at the scene root by
    // a refused placement would show up here.
    size_t roots = world.SceneRoot()->ChildCount();
    struct Case {
        int code, slot;
        const char* line;
    };
    // 400 and 99 give kinds 4 and 0, which do not exist; 150 is kind 1 but place 50, past its
    // places. 300 is a valid place, so that case is refused for its empty slot alone.
    for (Case c : {Case{400, 1, "Place code 400 names no frame place; nothing is placed"},
                   Case{99, 1, "Place code 99 names no frame place; nothing is placed"},
                   Case{150, 1, "Place code 150 names no frame place; nothing is placed"},
                   Case{300, 5, "Slot 5 holds no saved character; nothing is placed"}}) {
        UIFrameManager::m_iCurrentFrameCharIndex = c.code;
        model->SetCharacterCopy_SpecialStudio(c.slot);
        EXPECT_TRUE(log.Has(c.line)) << c.code;
    }
    world.Step();
    // Place 300 was the target of the empty slot, and the copy already there must survive the
    // refusal.
    EXPECT_NE(Place(3, 0), nullptr);
    EXPECT_EQ(world.SceneRoot()->ChildCount(), roots);
}

TEST_F(Frames, ChoosingAFrameTabEmptiesOnlyItsPlaces) {
    Fill(1, 0, 1);
    Fill(2, 1, 2);
    // Tab 11 belongs to the first kind, so the copy in the second kind's place must stay.
    screens->SetBeautyList_SpecialStudio(11);
    world.Step();
    EXPECT_EQ(Place(1, 0), nullptr);
    EXPECT_NE(Place(2, 1), nullptr);
    // The clear button does nothing here.
    trash->iTapIndex = 12;
    trash->SetClick();
    world.Step();
    EXPECT_NE(Place(2, 1), nullptr);
}

TEST_F(Frames, TheCurrentFramesCharactersBlink) {
    Fill(1, 0, 1);
    Fill(2, 0, 1);
    Fill(2, 3, 2);
    // For blinking, the hundreds alone matter: 250 / 100 = 2, even though place 50 does not exist.
    UIFrameManager::m_iCurrentFrameCharIndex = 250;
    // Both screens shown, so only the place code decides who blinks.
    Screen(1)->GetObject()->SetActive(true);
    Screen(2)->GetObject()->SetActive(true);
    auto eyes = [&](int kind, int p) {
        return Place(kind, p)->GetComponent<CharacterImage>()->sprite_EyeLine->sprite;
    };
    // Place code 250 is frame 2's: both its copies blink, frame 1's does not.
    struct Watch {
        int kind, place;
        engine::SpriteRef open;
        bool blinked = false;
    };
    // The open sprites are noted before any step, while no blink has begun.
    std::vector<Watch> watched = {{2, 0, eyes(2, 0)}, {2, 3, eyes(2, 3)}, {1, 0, eyes(1, 0)}};
    for (int f = 0; f < 45 * 5; ++f) {
        world.Step();
        // The flag stays set once the sprite has differed, since the eyes are closed for a few
        // frames and would look open again by the end.
        for (Watch& w : watched) w.blinked |= eyes(w.kind, w.place) != w.open;
    }
    EXPECT_TRUE(watched[0].blinked);
    EXPECT_TRUE(watched[1].blinked);
    EXPECT_FALSE(watched[2].blinked);
}

}  // namespace
