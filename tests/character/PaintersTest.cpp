/*
 * Sets item numbers on a character and checks what its layers end up with: picture name, size,
 * position, tint and visibility. Most steps go through the SetCharacter_ calls of model, which
 * reach the layers held by editor. Others call the GetSprite_ painters of info directly and pass
 * in the layer to paint. Layers keep what an earlier call left on them, so the steps inside a test
 * depend on their order.
 */
#include "character/CharacterFixture.h"

using engine::Vec2;
using engine::Vec3;

// GoogleTest builds a new fixture object for each test, so a test has to set up the items it
// relies on itself.
class Painters : public CharacterFixture {};

namespace {
// Size and position belong to the object that carries the picture, not to the picture. The
// reference is followed without a check, so it must be set.
Vec2 SizeOf(const engine::Ref<engine::Picture>& p) {
    return p.Get()->GetObject()->size;
}
Vec3 PosOf(const engine::Ref<engine::Picture>& p) {
    return p.Get()->GetObject()->localPosition;
}
}  // namespace

TEST_F(Painters, PlacedLayerTakesItsPictureSizeThenItsOffset) {
    model->SetCharacter_ClothTop(11);
    EXPECT_EQ(PicName(editor->sprite_ClothTop), "top_11");
    EXPECT_EQ(SizeOf(editor->sprite_ClothTop), (Vec2{12, 13}));
    // (-6, 214) is the placement table's row for top 11; z stays 0.
    EXPECT_EQ(PosOf(editor->sprite_ClothTop), (Vec3{-6, 214, 0}));
    EXPECT_TRUE(Shown(editor->sprite_ClothTop));

    // Past the end of the placement table: drawn, but keeps size and position.
    model->SetCharacter_ClothTop(145);
    EXPECT_EQ(PicName(editor->sprite_ClothTop), "top_145");
    // These are the leftovers of top 11, so this check needs that item to have been set just
    // before.
    EXPECT_EQ(SizeOf(editor->sprite_ClothTop), (Vec2{12, 13}));
    EXPECT_EQ(PosOf(editor->sprite_ClothTop), (Vec3{-6, 214, 0}));

    // Item 0 is hidden; the pants table still places it.
    info->GetSprite_ClothPants(0, P(editor->sprite_ClothPants));
    EXPECT_FALSE(Shown(editor->sprite_ClothPants));
    // Hiding and placing are separate: (0, 162) is the table's row for pants 0.
    EXPECT_EQ(PosOf(editor->sprite_ClothPants), (Vec3{0, 162, 0}));
}

TEST_F(Painters, SkinTintsEyeLineMouthAndSkinDependentMakeUp) {
    model->SetCharacter_BodySkin(5);
    ExpectColor(P(editor->sprite_EyeLine)->color, 246, 248, 246);
    ExpectColor(P(editor->sprite_Mouth)->color, 237, 246, 237);
    EXPECT_EQ(PicName(editor->sprite_BodySkin), "skin_5");

    // Make-up 46 and 27 give different colours on the same skin 3, make-up 29 on skin 5 gets the
    // mouth's tint from above, and make-up 10 stays white, which means untinted.
    struct Case {
        int makeUp, skin, r, g, b;
    };
    for (Case c : {Case{46, 3, 231, 177, 143}, Case{27, 3, 193, 154, 119}, Case{29, 5, 237, 246, 237},
                   Case{10, 3, 255, 255, 255}}) {
        // The make-up goes on before the skin. In the first round skin 5 is still set at this
        // point, so the expected tint appears only if the later change to skin 3 recolours the
        // make-up already worn.
        model->SetCharacter_MakeUp(c.makeUp);
        model->SetCharacter_BodySkin(c.skin);
        SCOPED_TRACE(c.makeUp);
        ExpectColor(P(editor->sprite_MakeUp)->color, c.r, c.g, c.b);
    }
}

TEST_F(Painters, HairColourPicksTheRecordAndTintsTheOutline) {
    model->SetCharacter_FrontHair(4, 7);
    // The front hair's picture depends on colour and item, the outline's on the item alone; the
    // outline shows its colour through the tint.
    EXPECT_EQ(PicName(editor->sprite_FrontHair), "fronthair_c7_4");
    EXPECT_EQ(PicName(editor->sprite_FrontHair_OutLIne), "outline_4");
    ExpectColor(P(editor->sprite_FrontHair_OutLIne)->color, 83, 85, 93);
    EXPECT_EQ(PosOf(editor->sprite_FrontHair_OutLIne), PosOf(editor->sprite_FrontHair));
    // A colour number outside 1..16 leaves the outline's tint alone.
    info->GetSprite_FrontHairOutLine(4, 0, P(editor->sprite_FrontHair_OutLIne));
    ExpectColor(P(editor->sprite_FrontHair_OutLIne)->color, 83, 85, 93);
    // One call with item 0 has to hide both layers, since the outline has no item number of its
    // own.
    model->SetCharacter_FrontHair(0, 7);
    EXPECT_FALSE(Shown(editor->sprite_FrontHair));
    EXPECT_FALSE(Shown(editor->sprite_FrontHair_OutLIne));
}

TEST_F(Painters, ClosedEyesHideEyeWhiteAndLensesAndStopBlinking) {
    model->SetCharacter_EyeLine(14);
    EXPECT_TRUE(Shown(editor->sprite_EyeLine));
    EXPECT_FALSE(Shown(editor->sprite_EyeBG));
    EXPECT_FALSE(Shown(editor->sprite_Lens[0]));
    EXPECT_FALSE(Shown(editor->sprite_Lens[1]));
    EXPECT_FALSE(editor->_eyeLineAniamtion->Enabled());
    // The animation still receives the new index while it is switched off, and the layer shows
    // frame 0 of that eye line.
    EXPECT_EQ(editor->_eyeLineAniamtion->iEyeLineIndex, 14);
    EXPECT_EQ(PicName(editor->sprite_EyeLine), "eyeline_14_f0");

    model->SetCharacter_EyeLine(1);
    EXPECT_TRUE(Shown(editor->sprite_EyeBG));
    EXPECT_TRUE(Shown(editor->sprite_Lens[0]));
    EXPECT_TRUE(Shown(editor->sprite_Lens[1]));
    EXPECT_TRUE(editor->_eyeLineAniamtion->Enabled());
    EXPECT_EQ(PosOf(editor->sprite_EyeLine), (Vec3{0, 270, 0}));
    model->SetCharacter_EyeLine(30);
    EXPECT_EQ(PosOf(editor->sprite_EyeLine), (Vec3{0, 264, 0}));

    // No eye line: eye line and eye white hidden, lenses and blinking untouched.
    model->SetCharacter_EyeLine(1);
    model->SetCharacter_EyeLine(0);
    EXPECT_FALSE(Shown(editor->sprite_EyeLine));
    EXPECT_FALSE(Shown(editor->sprite_EyeBG));
    EXPECT_TRUE(Shown(editor->sprite_Lens[0]));
    EXPECT_EQ(editor->_eyeLineAniamtion->iEyeLineIndex, 1);
}

TEST_F(Painters, LensPainterPaintsOnlyTheSelectedEye) {
    // With 1 as the fourth argument only Lens[0] changes and takes the first colour, 5. With 0, as
    // in the next call, both are painted, and Lens[1] takes the second colour, 9.
    info->GetSprite_Lens(3, {5, 9}, editor->Lenses(), 1, 1);
    EXPECT_EQ(PicName(editor->sprite_Lens[0]), "lens_c5_3");
    EXPECT_EQ(PicName(editor->sprite_Lens[1]), "lens_c2_1");  // start lens kept
    info->GetSprite_Lens(14, {5, 9}, editor->Lenses(), 0, 1);
    EXPECT_EQ(PicName(editor->sprite_Lens[1]), "lens_c9_14");
    EXPECT_EQ(PosOf(editor->sprite_Lens[0]), (Vec3{-24, 266, 0}));
    EXPECT_EQ(PosOf(editor->sprite_Lens[1]), (Vec3{24, 266, 0}));
    // Lens 0 is a picture like any other here; closed eyes keep both hidden.
    info->GetSprite_Lens(0, {5, 9}, editor->Lenses(), 0, 15);
    // The picture is swapped even though the layer stays hidden.
    EXPECT_EQ(PicName(editor->sprite_Lens[0]), "lens_c5_0");
    EXPECT_FALSE(Shown(editor->sprite_Lens[0]));
    // The editor's lens 0 just hides them.
    model->SetCharacter_Lens(0, {5, 9});
    EXPECT_FALSE(Shown(editor->sprite_Lens[1]));
}

TEST_F(Painters, MouthSecondLayer) {
    model->SetCharacter_Mouth(28);
    EXPECT_TRUE(Shown(editor->sprite_MouthLose));
    // The second layer has its own picture numbers: mouth 28 uses picture 6.
    EXPECT_EQ(PicName(editor->sprite_MouthLose), "mouthlose_6");
    EXPECT_EQ(PosOf(editor->sprite_MouthLose), (Vec3{4, 252, 0}));
    model->SetCharacter_Mouth(7);
    EXPECT_TRUE(Shown(editor->sprite_Mouth));
    EXPECT_FALSE(Shown(editor->sprite_MouthLose));
    // Mouth 28 brings the second layer back, so that mouth 0 has something to hide.
    model->SetCharacter_Mouth(28);
    model->SetCharacter_Mouth(0);
    EXPECT_FALSE(Shown(editor->sprite_Mouth));
    EXPECT_FALSE(Shown(editor->sprite_MouthLose));
}

TEST_F(Painters, ItemOutsideItsPictureTableIsDrawnAsNothingWithOneWarning) {
    // The capture starts before the first item is set, so the line count further down covers top 7
    // as well as top 900.
    engine::LogCapture log;
    model->SetCharacter_ClothTop(7);
    Vec3 where = PosOf(editor->sprite_ClothTop);
    model->SetCharacter_ClothTop(900);
    EXPECT_FALSE(Shown(editor->sprite_ClothTop));
    // Only the visibility changes: picture and position are still those of top 7.
    EXPECT_EQ(PicName(editor->sprite_ClothTop), "top_7");
    EXPECT_EQ(PosOf(editor->sprite_ClothTop), where);
    EXPECT_EQ(log.Count("CLOTH_TOP item 900 has no picture; drawn as nothing"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    // Each kind of table: plain, per colour, eye-line frames, colour records, extras.
    model->SetCharacter_FrontHair(-1, 3);
    EXPECT_FALSE(Shown(editor->sprite_FrontHair));
    // Here the item is fine and the colour is not, so the warning names the colour.
    model->SetCharacter_BackHair(5, 40);
    EXPECT_FALSE(Shown(editor->sprite_BackHair));
    EXPECT_TRUE(log.Has("BACK_HAIR colour 40 has no pictures; drawn as nothing"));
    model->SetCharacter_EyeLine(99);
    EXPECT_FALSE(Shown(editor->sprite_EyeLine));
    EXPECT_TRUE(log.Has("EYELINE item 99 has no picture; drawn as nothing"));
    // Each eye is judged by its own colour: 2 has pictures and 77 has none, so only Lens[1]
    // disappears.
    info->GetSprite_Lens(1, {2, 77}, editor->Lenses(), 0, 1);
    EXPECT_TRUE(Shown(editor->sprite_Lens[0]));
    EXPECT_FALSE(Shown(editor->sprite_Lens[1]));
    model->SetCharacter_BodySkin(15);
    EXPECT_FALSE(Shown(editor->sprite_BodySkin));
    // Clicking the item gives the button the image object that the painter call below needs.
    model->SetClickItem(PartsType::ACC, 132);
    info->GetSprite_Acc(400,
                        P(Button(PartsType::ACC, 132)->g_AccMakeObject->GetComponent<engine::Picture>()));
    EXPECT_FALSE(Button(PartsType::ACC, 132)->g_AccMakeObject->ActiveSelf());

    // Back in range, drawn as before.
    model->SetCharacter_ClothTop(7);
    // Being drawn as nothing does not stick: the next item with a picture shows the layer again.
    EXPECT_TRUE(Shown(editor->sprite_ClothTop));
    model->SetCharacter_BodySkin(2);
    EXPECT_TRUE(Shown(editor->sprite_BodySkin));
}
