// Bringing a picture's recipe back into the real game scene: each kind onto
// its own screen exactly as it was, and refusals that change nothing.

#include "app/Cs_Localization_UITEXT.h"
#include "app/RecipeManager.h"
#include "app/UndoManager.h"
#include "engine/TextInput.h"
#include "engine/TextLabel.h"
#include "persistence/Recipe.h"
#include "studio/Draggable_TextBox.h"
#include "studio/StudioFixture.h"
#include "studio/TextBoxScaler.h"

namespace {

// The tests compare scenes as recipe text: Now() writes the current one, the scene is changed or
// left, and importing the text must make Now() give the same string again. What a recipe does not
// write would slip past that, so child counts, slots and the switches are checked separately.
struct RecipeScreens : StudioWorld {
    RecipeManager* recipes = nullptr;

    void SetUp() override {
        StudioWorld::SetUp();
        recipes = RecipeManager::_instance;
        ASSERT_NE(recipes, nullptr);
    }

    // Gives an empty string when there is no current recipe. Two such results would compare equal,
    // so the tests also check that the text differs or holds an expected piece.
    std::string Now() const {
        auto r = recipes->Current();
        return r ? r->Write() : std::string();
    }

    std::string NoticeText() const {
        engine::Object* notice = game->g_CaptureNotice.Get();
        // A hidden notice counts as no text, so wording left in its label from earlier is not
        // mistaken for a message on show.
        if (!notice || !notice->ActiveSelf()) return {};
        auto* label = notice->GetComponentInChildren<engine::TextLabel>(true);
        return label ? label->text : std::string();
    }

    // Everything the slots hold, to show that nothing was saved.
    static std::string Slots() {
        std::string all;
        // Slots are numbered from 1. The fields are run together with a bar after each slot, which
        // is enough to compare two moments but not to read the values back.
        for (int i = 1; i <= SpriteData::kSlotCount; ++i) {
            auto s = static_cast<size_t>(i);
            all += std::to_string(SpriteData::m_iCharacterSaveSlot[s]) + SpriteData::m_PartsBaseSave[s] +
                   SpriteData::m_PartsAccSave[s] + SpriteData::m_PartsEtcSave[s] +
                   SpriteData::m_PartsSave_LensColor[s] +
                   std::to_string(SpriteData::m_PartsSave_HairColor[s]) +
                   std::to_string(SpriteData::m_PartsSave_TopDepth[s]) + "|";
        }
        return all;
    }

    // A board with one of each kind, moved about, the first brought to the front.
    void FillBoard() {
        EnterBasic();
        model->SetCharacter_Pattern(3);
        model->SetCharacterCopy_BasicStudio(1);
        // Mirroring is switched on for the decoration alone and off again by the second call, so
        // the board holds both mirrored and plain items.
        screens->SetItemReversal();
        model->SetCharacter_BackDeco(6, nullptr);
        screens->SetItemReversal();
        SpriteManager::m_iCurrentTextColor = 5;
        model->SetCharacter_TextImage(30, nullptr);
        model->SetCharacter_TextImage(2, nullptr);
        // The text pictures were placed under colour 5; the box gets 3, which is also the value
        // left behind for later checks.
        SpriteManager::m_iCurrentTextColor = 3;
        model->SetCharacter_TextBox(nullptr);
        world.Step();
        engine::Object* box = SpriteManager::lst_CurrentTextImage_StudioBasic.back().Get();
        auto* body = box->GetComponentInChildren<Draggable_TextBox>(true);
        // The line break has to survive being written into the recipe and read back.
        body->_TexBox_TextInput.Get()->SetText("Hello\nthere");
        body->_textBoxScaler.Get()->SetBoxSize(330, 150);
        float x = -200;
        // Children are spread 90 apart with heights in steps of 40.5: the second sits at x -110, y
        // 40.5. The halves show that fractions of a position are kept.
        for (size_t i = 0; i < TheBoard()->ChildCount(); ++i, x += 90)
            TheBoard()->Child(i)->localPosition = {x, 40.5f * static_cast<float>(i), 0};
        // The first child moves to the end, so the sibling order no longer matches the order of
        // placing and an import that merely followed the latter would fail.
        TheBoard()->Child(0)->SetSiblingIndex(TheBoard()->ChildCount());
        world.Step();
    }
};

}  // namespace

TEST_F(RecipeScreens, TheEditorCharacterComesBackAsItWasAndNoSlotChanges) {
    model->SetClickItem(PartsType::FRONT_HAIR, 12);
    model->SetClickItem(PartsType::CLOTH_TOP, 5);
    model->SetClickItem(PartsType::CLOTH_PANTS, 4);
    model->SetClickItem(PartsType::ACC, 12);
    model->SetClickItem(PartsType::ACC, 50);
    model->SetClickItem(PartsType::ETC, 16);
    SpriteManager::m_iCurrentHairColor = 9;
    SpriteManager::m_iCurrentLensColor = {4, 11};
    model->SetClickItem(PartsType::BACK_HAIR, 8);
    screens->SetItemReversal();
    world.Step();
    const std::string dressed = Now();
    const std::string slots = Slots();
    // Taken while the outfit is complete, to be compared with the count after the import.
    const int accImages = static_cast<int>(model->t_Character->ChildCount());

    // The character is reset and given a different accessory, so the import has something to
    // remove as well as parts to add.
    model->SetCharacterPartsReset(100);
    model->SetClickItem(PartsType::ACC, 3);
    world.Step();
    const std::string before = Now();
    // If the two texts were equal, an import that did nothing would pass.
    ASSERT_NE(before, dressed);
    EXPECT_EQ(recipes->ImportText(dressed, "test"), RecipeManager::Outcome::Done);
    world.Step();
    EXPECT_EQ(Now(), dressed);
    // One image per worn accessory and extra item, the one worn before taken off.
    EXPECT_EQ(static_cast<int>(model->t_Character->ChildCount()), accImages);
    // The accessories come back in the order they were put on.
    EXPECT_EQ(SpriteManager::lst_iCurrentAccPartsIndex, (std::vector<int>{12, 50}));
    EXPECT_EQ(Slots(), slots);

    // Bringing it back was one step.
    UndoManager::_undoManager->SetUndo();
    world.Step();
    EXPECT_EQ(Now(), before);
    UndoManager::_undoManager->SetRedo();
    world.Step();
    EXPECT_EQ(Now(), dressed);
}

TEST_F(RecipeScreens, ABoardComesBackWithItsOrderPositionsMirroringColoursAndTexts) {
    FillBoard();
    const std::string board = Now();
    ASSERT_NE(board.find("\"mirrored\":true"), std::string::npos) << board;
    // The recipe writes a line break as a backslash followed by n, so the search looks for those
    // two characters.
    ASSERT_NE(board.find("Hello\\nthere"), std::string::npos) << board;
    // Leaving the studio first makes the import switch scenes as well as rebuild the board.
    screens->HideStudioBasic();
    world.Step();

    // From the editor, a board opens the basic studio.
    EXPECT_EQ(recipes->ImportText(board, "test"), RecipeManager::Outcome::Done);
    world.Step();
    EXPECT_EQ(model->e_GameScene, SpriteManager::STUDIO_BASIC);
    EXPECT_EQ(Now(), board);
    // Equal counts show that the board has no objects beyond those its lists know about.
    EXPECT_EQ(LiveChildren(), BoardCount());
    // Later placements take the switches as the player left them.
    EXPECT_EQ(SpriteManager::m_iCurrentBgItemReversal, 0);
    EXPECT_EQ(SpriteManager::m_iCurrentTextColor, 3);

    // Over a board in the studio, the recipe's board replaces it, as one step.
    {
        // The step object ends with this block, before the import starts, so the decoration is a
        // step of its own and one undo below takes back the import alone.
        BoardStep place;
        model->SetCharacter_BackDeco(1, nullptr);
    }
    world.Step();
    const std::string before = Now();
    EXPECT_EQ(recipes->ImportText(board, "test"), RecipeManager::Outcome::Done);
    world.Step();
    EXPECT_EQ(Now(), board);
    UndoManager::_undoManager->SetUndo();
    world.Step();
    EXPECT_EQ(Now(), before);
}

TEST_F(RecipeScreens, AFrameComesBackWithItsPlacesAndItsCharactersBlink) {
    EnterSpecial();
    screens->SetBeautyList_SpecialStudio(12);
    frames->SetFrame(2, 3);
    // Codes 201 and 205 are places 1 and 5 of kind 2; the recipe stores the place without the
    // hundreds, hence the search for place 5.
    UIFrameManager::m_iCurrentFrameCharIndex = 201;
    model->SetCharacterCopy_SpecialStudio(1);
    UIFrameManager::m_iCurrentFrameCharIndex = 205;
    model->SetCharacterCopy_SpecialStudio(2);
    world.Step();
    const std::string frame = Now();
    ASSERT_NE(frame.find("\"place\":5"), std::string::npos) << frame;
    screens->HideStudioBasic();
    world.Step();
    // Back in the editor the current recipe has no frame, so the frame seen after the import must
    // come from the text.
    ASSERT_EQ(Now().find("\"frame\""), std::string::npos);

    EXPECT_EQ(recipes->ImportText(frame, "test"), RecipeManager::Outcome::Done);
    world.Step();
    EXPECT_EQ(model->e_GameScene, SpriteManager::STUDIO_SPECIAL);
    EXPECT_EQ(Now(), frame);
    // The import must also leave a place code of kind 2 behind, since that code decides which
    // frame's characters blink.
    EXPECT_EQ(UIFrameManager::BlinkFrameType(UIFrameManager::m_iCurrentFrameCharIndex), 2);
    EXPECT_FALSE(screens->g_uiCharacterList->ActiveSelf());
}

TEST_F(RecipeScreens, ARefusedRecipeChangesNothingAndSaysWhy) {
    FillBoard();
    const std::string board = Now();
    Recipe character;
    struct Case {
        const char* what;
        std::string text;
        RecipeManager::Outcome outcome;
        int row;
    };
    // The three texts fail for different reasons: one is cut off half way, one carries a version
    // number of 7, and one is well formed but describes a character, which the open studio does
    // not take.
    const Case cases[] = {
        {"damaged", board.substr(0, board.size() / 2), RecipeManager::Outcome::Refused,
         Cs_Localization_UITEXT::kImportRefusedRow},
        {"newer", R"({"velumi":7,"kind":"board"})", RecipeManager::Outcome::Newer,
         Cs_Localization_UITEXT::kImportNewerRow},
        {"a character while the studio is open", character.Write(), RecipeManager::Outcome::Elsewhere,
         Cs_Localization_UITEXT::kImportElsewhereRow},
    };
    // The cases share one board and run in turn, so a change made by one refusal would also show
    // in those after it.
    for (const Case& c : cases) {
        const std::string slots = Slots();
        EXPECT_EQ(recipes->ImportText(c.text, "test"), c.outcome) << c.what;
        world.Step();
        EXPECT_EQ(model->e_GameScene, SpriteManager::STUDIO_BASIC) << c.what;
        EXPECT_EQ(Now(), board) << c.what;
        EXPECT_EQ(Slots(), slots) << c.what;
        EXPECT_EQ(NoticeText(), Cs_Localization_UITEXT::GetGameText(c.row)) << c.what;
        // Without this, an empty notice and a missing text row would match each other above.
        EXPECT_FALSE(NoticeText().empty()) << c.what;
    }
}
