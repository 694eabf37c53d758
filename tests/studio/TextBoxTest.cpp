#include "character/BeautyButtonTextColor.h"
#include "engine/Picture.h"
#include "engine/TextInput.h"
#include "engine/TextLabel.h"
#include "studio/Draggable_TextBox.h"
#include "studio/StudioFixture.h"
#include "studio/TextBoxPrefeb.h"
#include "studio/TextBoxScaler.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

struct TextBox : StudioWorld {
    void SetUp() override {
        StudioWorld::SetUp();
        EnterBasic();
    }
    Object* NewBox() {
        model->SetCharacter_TextBox(nullptr);
        world.Step();
        return SpriteManager::lst_CurrentTextImage_StudioBasic.back().Get();
    }
    static Object* Body(Object* box) { return box->Find("g_TextBoxBody"); }
    static TextBoxScaler* Handle(Object* box) {
        return box->Find("g_TextBoxHandle")->GetComponent<TextBoxScaler>();
    }
    static engine::TextInput* Field(Object* box) { return Handle(box)->_TexBox_TextInput.Get(); }
    static bool OutlineShown(Object* box) {
        for (auto& p : Handle(box)->_TextBoxImage)
            if (!p->Enabled()) return false;
        return true;
    }
    static Vec2 BoxSize(Object* box) { return Body(box)->size; }
    void ChooseColour(int number) {
        Object* chip = Find(EditorLayout::ColorChipName("TEXTCOLOR", number));
        chip->GetComponent<BeautyButtonTextColor>()->SetClick();
    }
    // Touches the box so its handle shows, then drags the handle by a layout
    // offset (one pixel per unit at this screen size, y up) once the drag has begun.
    void DragHandle(Object* box, Vec2 by) {
        Tap(ScreenOf(Body(box)));
        Vec2 from = ScreenOf(box->Find("g_TextBoxHandle")) + Vec2{0, 9};
        Press(from - Vec2{0, 9});
        MoveTo(from);
        for (int i = 1; i <= 4; ++i) MoveTo(from + Vec2{by.x * i / 4, -by.y * i / 4});
        Release(from + Vec2{by.x, -by.y});
    }
};

TEST_F(TextBox, ANewBoxStandsAtItsPlaceInTheColourChosenLast) {
    Object* first = NewBox();
    EXPECT_EQ(first->localPosition, (Vec3{-230, 295, 0}));
    EXPECT_EQ(first->Parent(), TheBoard());
    EXPECT_EQ(first->GetComponent<TextBoxPrefeb>()->_text->color, SpriteManager::SetColor(27, 27, 28));
    ChooseColour(1);
    Object* second = NewBox();
    EXPECT_EQ(second->GetComponent<TextBoxPrefeb>()->_text->color, SpriteManager::SetColor(250, 250, 250));
    // The previews show a light grey for colour 1, which would not show on white.
    for (auto& preview : model->_TextUIColor)
        EXPECT_EQ(preview->color, SpriteManager::SetColor(230, 230, 230));
    ChooseColour(4);
    for (auto& preview : model->_TextUIColor) EXPECT_EQ(preview->color, SpriteManager::color_Text[3]);
    // Placed boxes keep theirs.
    EXPECT_EQ(first->GetComponent<TextBoxPrefeb>()->_text->color, SpriteManager::SetColor(27, 27, 28));
    EXPECT_EQ(SpriteManager::m_iCurrentTextColor, 4);
}

TEST_F(TextBox, TheHandleStopsTheBoxShrinkingAndASecondResizeGoesOn) {
    Object* box = NewBox();
    TextBoxScaler* handle = Handle(box);
    Vec2 start = BoxSize(box);
    DragHandle(box, {60, -40});
    Vec2 grown = BoxSize(box);
    EXPECT_NEAR(grown.x, start.x + 60, 0.5f);
    EXPECT_NEAR(grown.y, start.y + 40, 0.5f);
    // The text area follows: box width - 20, box height; the field is as large as the box.
    EXPECT_EQ(handle->t_textBoxInput->size, grown);
    EXPECT_EQ(handle->t_textBoxInputText->size, (Vec2{grown.x - 20, grown.y}));

    // Far to the left: the box stops at the handle's smallest x, and the frame after puts it back there.
    DragHandle(box, {-400, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(handle->GetObject()->localPosition.x, TextBoxScaler::kMinX);
    float left = Body(box)->localPosition.x - BoxSize(box).x / 2;
    EXPECT_NEAR(BoxSize(box).x, TextBoxScaler::kMinX - left, 0.01f);
    // The upper left corner stayed where it was.
    EXPECT_NEAR(left, -10, 0.01f);

    // A later resize starts from the size the box has now.
    Vec2 now = BoxSize(box);
    DragHandle(box, {30, 0});
    EXPECT_NEAR(BoxSize(box).x, now.x + 30, 0.5f);
    EXPECT_NEAR(BoxSize(box).y, now.y, 0.5f);
}

TEST_F(TextBox, TheHandleCannotRiseAboveItsLimit) {
    Object* box = NewBox();
    DragHandle(box, {0, 300});
    Frames(1);
    TextBoxScaler* handle = Handle(box);
    EXPECT_FLOAT_EQ(handle->GetObject()->localPosition.y, TextBoxScaler::kMaxY);
    float top = Body(box)->localPosition.y + BoxSize(box).y / 2;
    EXPECT_NEAR(top - BoxSize(box).y, TextBoxScaler::kMaxY, 0.01f);
}

TEST_F(TextBox, TouchingAnywhereHidesOutlinesAndReleasingOnABodyShowsItsOwn) {
    Object* a = NewBox();
    Object* b = NewBox();
    b->localPosition = {150, -20, 0};
    Tap(ScreenOf(Body(a)));
    EXPECT_TRUE(OutlineShown(a));
    EXPECT_FALSE(OutlineShown(b));
    Tap(ScreenOf(Body(b)));
    EXPECT_FALSE(OutlineShown(a));
    EXPECT_TRUE(OutlineShown(b));
    Tap({360, 100});  // the top of the board, where nothing lies
    EXPECT_FALSE(OutlineShown(a));
    EXPECT_FALSE(OutlineShown(b));
}

TEST_F(TextBox, ADragLeavesTheBoxClosedAndATapOpensIt) {
    Object* box = NewBox();
    engine::TextInput* field = Field(box);
    Vec2 at = ScreenOf(Body(box));
    Drag(at, at + Vec2{60, 80});
    EXPECT_FALSE(field->interactable);
    EXPECT_FALSE(field->Focused());
    Tap(ScreenOf(Body(box)));
    EXPECT_TRUE(field->interactable);
    EXPECT_TRUE(field->Focused());
    field->Type("안녕");
    EXPECT_EQ(box->GetComponent<TextBoxPrefeb>()->_text->text, "안녕");
    // The end of an edit closes the box again.
    field->EndEdit();
    EXPECT_FALSE(field->interactable);
}

TEST_F(TextBox, ACancelledEditClosesTheBox) {
    Object* box = NewBox();
    Tap(ScreenOf(Body(box)));
    engine::TextInput* field = Field(box);
    field->Type("hello");
    field->interactable = true;
    field->wasCanceled = true;
    Frames(1);
    EXPECT_FALSE(field->interactable);
    EXPECT_EQ(field->Text(), "hello");
}

TEST_F(TextBox, ThrowingTheBodyAwayTakesTheWholeBox) {
    Object* box = NewBox();
    world.scriptedInts = {1};
    world.scriptedFloats = {200, -60};
    model->SetCharacter_TextImage(2, nullptr);
    size_t before = SpriteManager::lst_CurrentTextImage_StudioBasic.size();
    Drag(ScreenOf(Body(box)), ScreenOf(trash->GetObject()));
    EXPECT_EQ(SpriteManager::lst_CurrentTextImage_StudioBasic.size(), before - 1);
    EXPECT_EQ(TheBoard()->ChildCount(), 1u);
    EXPECT_EQ(TheBoard()->Child(0)->Tag(), "TextImage");
}

}  // namespace
