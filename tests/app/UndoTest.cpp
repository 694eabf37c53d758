// Undo, redo and randomize on the real game scene: an undone change must be
// drawn exactly as before (every layer's shown state, picture, tint, place and
// drawing order) and leave the character's state as it was.
#include <functional>
#include <set>
#include <sstream>

#include "app/KeyboardPlay.h"
#include "app/RecipeManager.h"
#include "app/UIButtonManager.h"
#include "app/UndoManager.h"
#include "character/BeautyButtonHairColor.h"
#include "character/BeautyButtonLensColor.h"
#include "character/BeautyButtonManager.h"
#include "character/RandomOutfit.h"
#include "character/SpriteInfo.h"
#include "character/UIPartsList.h"
#include "engine/Keys.h"
#include "engine/Picture.h"
#include "engine/TextInput.h"
#include "engine/TextLabel.h"
#include "persistence/UICharacterListInfo.h"
#include "rewards/SpecialItemTable.h"
#include "studio/StudioDrag.h"
#include "studio/StudioFixture.h"
#include "studio/TextBoxScaler.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

// Everything that decides how a tree is drawn, one line an object, in drawing order.
std::string Paint(const Object* root) {
    std::ostringstream out;
    // A std::function because the lambda calls itself for the children. Hidden objects are walked
    // too, so a difference under an inactive parent also counts.
    std::function<void(const Object*, const std::string&)> walk = [&](const Object* o,
                                                                      const std::string& path) {
        out << path << " on=" << o->ActiveSelf() << " p=" << o->localPosition.x << "," << o->localPosition.y
            << " r=" << o->localEulerAngles.y << " s=" << o->localScale.x << "," << o->localScale.y
            << " size=" << o->size.x << "," << o->size.y;
        // Picture, label and input are optional; an object without one adds nothing for it. A
        // picture without a sprite prints "-", so losing the sprite is a difference too.
        if (auto* p = o->GetComponent<engine::Picture>())
            out << " pic=" << (p->sprite ? p->sprite->name : "-") << " en=" << p->Enabled()
                << " tint=" << p->color.r << "," << p->color.g << "," << p->color.b;
        if (auto* t = o->GetComponent<engine::TextLabel>())
            out << " text=" << t->text << " ink=" << t->color.r << "," << t->color.g << "," << t->color.b;
        if (auto* in = o->GetComponent<engine::TextInput>()) out << " typed=" << in->Text();
        out << "\n";
        // The index counts living children only, so it is the place in the drawing order and an
        // object about to go leaves no gap. Children A and B give "/0A" and "/1B"; with their
        // order swapped they give "/0B" and "/1A", and the texts differ.
        int i = 0;
        for (const auto& child : o->Children())
            if (!child->IsDestroying()) walk(child.get(), path + "/" + std::to_string(i++) + child->Name());
    };
    walk(root, root->Name());
    return out.str();
}

// The current character's state.
std::string State(const SpriteManager& m) {
    std::ostringstream out;
    // Parts and colours are static in SpriteManager, while the top depth belongs to the instance;
    // that is why m is passed in.
    for (int b : SpriteManager::m_iCurrentBasePartsIndex) out << b << ",";
    out << " acc=";
    for (int a : SpriteManager::lst_iCurrentAccPartsIndex) out << a << ",";
    out << " etc=";
    for (int e : SpriteManager::lst_iCurrentEtcPartsIndex) out << e << ",";
    out << " hair=" << SpriteManager::m_iCurrentHairColor << " lens=" << SpriteManager::m_iCurrentLensColor[0]
        << "," << SpriteManager::m_iCurrentLensColor[1]
        << " select=" << SpriteManager::m_iCurrentLensSelectNum << " depth=" << m.iClothTopDepthState;
    return out.str();
}

// Adds the undo manager to the studio fixture, with helpers that make changes and turn the screen
// into text. Two pictures are the same when their texts are equal, so each test can compare
// before, after, undone and redone states as strings.
struct Undo : StudioWorld {
    UndoManager* undo = nullptr;

    void SetUp() override {
        StudioWorld::SetUp();
        undo = UndoManager::_undoManager;
        ASSERT_TRUE(undo);
    }

    UIPartsList* List(PartsType t) const { return screens->_uiPartList[PartsIndex(t)].Get(); }
    // Calls the button's own click handler, so no touch position or scrolling is involved.
    void TapItem(PartsType t, int item) { List(t)->ButtonAt(item)->SetClick(); }
    template <class Chip>
    void TapChip(const char* name) {
        Find(name)->GetComponent<Chip>()->SetClick();
    }
    UIButtonManager* SmallButtons() const { return world.FindObjectOfType<UIButtonManager>(); }

    // The editor character and the marks of the editor's lists, as drawn.
    std::string EditorPaint() const {
        std::string all = Paint(model->t_Character.Get()) + State(*model);
        // Goes through the 18 lists in a fixed order and adds one digit a mark: a button that is
        // selected but not ticked as worn adds "10". Missing lists, buttons and marks add nothing.
        for (size_t c = 0; c < 18; ++c)
            if (UIPartsList* list = screens->_uiPartList[c].Get())
                for (auto& b : list->_beautyButtonManager)
                    if (BeautyButtonManager* button = b.Get())
                        for (auto* mark : {button->g_ButtonSelect.Get(), button->g_ButtonEquipCheck.Get()})
                            if (mark) all += mark->ActiveSelf() ? "1" : "0";
        for (auto& image : screens->g_LensSelectButtonImage) all += image.Get()->ActiveSelf() ? "L1" : "L0";
        return all;
    }
    // The outlines of text boxes show which box was touched last; any touch
    // takes them away (so does the press on the undo button), so a touch of the
    // empty top of the board comes first.
    std::string BoardPaint() {
        Tap({360, 100});
        // The background is read from the model's sprite_Pattern, with "-" for none. The count is
        // added so that an undo which draws the right board but leaves the wrong number of objects
        // is noticed.
        return Paint(TheBoard()) +
               (model->sprite_Pattern->sprite ? model->sprite_Pattern->sprite->name : "-") +
               " count=" + std::to_string(BoardCount());
    }

    // Loads a slot the way the popup does. ShowCharacterList_Load takes no argument, so the popup
    // call with the row has to come first to tell it which slot is meant.
    void LoadSlot(int slot) {
        auto* row = Object::Create("row")->AddComponent<UICharacterListInfo>();
        row->iCharacterListIndex = slot;
        screens->ShowCharacterList_LoadPopup(row);
        screens->ShowCharacterList_Load();
    }
};

// Each kind of editor change, from a character that already wears a few things.
TEST_F(Undo, EveryEditorChangeIsUndoneToTheSamePictureAndRedoneAgain) {
    // These give the later entries something to work on: the top is there to be taken off by "no
    // item", and accessory 50 to be taken off by a second tap.
    TapItem(PartsType::CLOTH_TOP, 5);
    TapItem(PartsType::CLOTH_PANTS, 3);
    TapItem(PartsType::BACK_HAIR, 8);
    TapItem(PartsType::ACC, 50);
    Frames(2);
    // The order matters, as each entry starts from what the one before it left. The lens selection
    // changes before the lens colour is tapped, so that the colour goes to one eye.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"an item", [&] { TapItem(PartsType::FRONT_HAIR, 12); }},
        {"no item", [&] { TapItem(PartsType::CLOTH_TOP, 0); }},
        {"a hair colour", [&] { TapChip<BeautyButtonHairColor>("HAIRCOLOR_07"); }},
        {"the lens selection", [&] { SmallButtons()->SetLensSelect(); }},
        {"a lens colour for one eye", [&] { TapChip<BeautyButtonLensColor>("LENSCOLOR_05"); }},
        {"the top depth", [&] { SmallButtons()->SetClothTopDepth(); }},
        {"a closed-eye eye line", [&] { TapItem(PartsType::EYELINE, 14); }},
        {"an accessory put on", [&] { TapItem(PartsType::ACC, 53); }},
        {"an accessory taken off", [&] { TapItem(PartsType::ACC, 50); }},
        {"an extra item", [&] { TapItem(PartsType::ETC, 16); }},
        {"a reset of one category", [&] { model->SetCharacterPartsReset(1); }},
        {"a reset of all", [&] { model->SetCharacterPartsReset(100); }},
        {"a loaded slot", [&] { LoadSlot(1); }},
        {"randomize", [&] { undo->SetRandomize(); }},
    };
    for (const auto& [what, change] : changes) {
        const std::string before = EditorPaint();
        const size_t steps = undo->EditorHistory().UndoCount();
        change();
        const std::string after = EditorPaint();
        // A change that cannot be seen would let the undo check below pass without testing
        // anything, so the test stops here.
        ASSERT_NE(before, after) << what;
        // Counted against the steps before the change, so earlier rounds do not matter. Four taps
        // and fourteen changes stay far below the hundred steps kept, where the count would stop
        // growing.
        EXPECT_EQ(undo->EditorHistory().UndoCount(), steps + 1) << what << " is one step";
        undo->SetUndo();
        EXPECT_EQ(EditorPaint(), before) << what;
        // The round ends redone, not undone, so the next change builds on this one.
        undo->SetRedo();
        EXPECT_EQ(EditorPaint(), after) << what;
        Frames(1);
    }
}

// Painters leave a history behind (an eye line of none keeps hidden lenses
// hidden, back hair moves the outline): going back step by step meets every
// picture seen on the way.
TEST_F(Undo, StepByStepBackMeetsEveryEarlierPicture) {
    // seen[0] is the start and seen[i] the picture after change i, so the eleven changes give
    // twelve pictures.
    std::vector<std::string> seen{EditorPaint()};
    const std::function<void()> changes[] = {
        [&] { TapItem(PartsType::EYELINE, 14); },    [&] { TapItem(PartsType::EYELINE, 0); },
        [&] { TapItem(PartsType::LENS, 3); },        [&] { TapItem(PartsType::BACK_HAIR, 8); },
        [&] { TapItem(PartsType::BACK_HAIR, 9); },   [&] { TapItem(PartsType::CLOTH_TOP, 5); },
        [&] { SmallButtons()->SetClothTopDepth(); }, [&] { TapItem(PartsType::CLOTH_SHOES, 24); },
        [&] { TapItem(PartsType::ACC, 50); },        [&] { TapItem(PartsType::ACC, 53); },
        [&] { TapItem(PartsType::MAKEUP, 43); },
    };
    for (const auto& change : changes) {
        change();
        Frames(1);
        seen.push_back(EditorPaint());
    }
    // Each undo from picture i must meet picture i - 1: the first is compared with seen[10], the
    // last with seen[0]. The loop stops at 1 because i is unsigned and i - 1 must not go below
    // zero.
    for (size_t i = seen.size() - 1; i > 0; --i) {
        undo->SetUndo();
        EXPECT_EQ(EditorPaint(), seen[i - 1]) << "undo back to picture " << i - 1;
    }
    // The same way forward again, from seen[1] to seen[11], without any new change that would
    // clear the redo steps.
    for (size_t i = 1; i < seen.size(); ++i) {
        undo->SetRedo();
        EXPECT_EQ(EditorPaint(), seen[i]) << "redo to picture " << i;
    }
}

TEST_F(Undo, AHundredStepsAreKeptAndTheOldestGoes) {
    std::vector<std::string> seen{EditorPaint()};
    for (int i = 0; i < 101; ++i) {
        // Items 1 and 2 take turns, because a tap on the item already worn is no step. The 101
        // taps leave 102 pictures, seen[0] to seen[101].
        TapItem(PartsType::CLOTH_TOP, 1 + i % 2);
        seen.push_back(EditorPaint());
    }
    // The pictures repeat with every second tap, so the pictures alone could not tell how many
    // steps were kept; the count does.
    EXPECT_EQ(undo->EditorHistory().UndoCount(), 100u);
    // A hundred undos lead from seen[101] back to seen[1]. The step from seen[0] to seen[1] was
    // the oldest and went when the 101st came in.
    for (int i = 0; i < 100; ++i) undo->SetUndo();
    EXPECT_EQ(EditorPaint(), seen[1]) << "the first change is the one forgotten";
    undo->SetUndo();
    EXPECT_EQ(EditorPaint(), seen[1]) << "an empty stack changes nothing";
    for (int i = 0; i < 100; ++i) undo->SetRedo();
    EXPECT_EQ(EditorPaint(), seen[101]);
}

TEST_F(Undo, ANewChangeClearsRedoAndAChangeOfNothingIsNoStep) {
    const std::string start = EditorPaint();
    // Both stacks are empty here, and both calls must be harmless.
    undo->SetUndo();
    undo->SetRedo();
    EXPECT_EQ(EditorPaint(), start) << "nothing to undo or redo yet";

    TapItem(PartsType::CLOTH_SKIRT, 4);
    const std::string skirt = EditorPaint();
    undo->SetUndo();
    // The skirt is waiting to be redone at this moment; the new change has to drop it, or a redo
    // would put it on over the pants.
    TapItem(PartsType::CLOTH_PANTS, 2);
    const std::string pants = EditorPaint();
    EXPECT_EQ(undo->EditorHistory().RedoCount(), 0u);
    undo->SetRedo();
    EXPECT_EQ(EditorPaint(), pants) << "the skirt is not brought back over the new change";

    TapItem(PartsType::CLOTH_PANTS, 2);
    // The skirt was undone and the pants are one step; had the second tap been recorded, this
    // would be 2.
    EXPECT_EQ(undo->EditorHistory().UndoCount(), 1u) << "tapping the worn item again changes nothing";
    // One undo is enough to reach the start, which also shows that the second tap left no hidden
    // step.
    undo->SetUndo();
    EXPECT_EQ(EditorPaint(), start);
    (void)skirt;
}

TEST_F(Undo, LeavingAScreenForgetsItsSteps) {
    TapItem(PartsType::CLOTH_TOP, 5);
    EnterBasic();
    // The decoration goes into the board's history, which is kept apart from the editor's: the
    // top's step is gone by now, and the new one does not appear there.
    model->SetCharacter_BackDeco(4, nullptr);
    EXPECT_EQ(undo->EditorHistory().UndoCount(), 0u);
    EXPECT_EQ(undo->BoardHistory().UndoCount(), 1u);
    screens->HideStudioBasic();
    // Hiding the studio is followed by a step before the board's history is looked at.
    world.Step();
    EXPECT_EQ(undo->BoardHistory().UndoCount(), 0u);
    const std::string back = EditorPaint();
    // Both histories are empty now, so this undo has nothing to take back, and the top must stay
    // worn.
    undo->SetUndo();
    EXPECT_EQ(EditorPaint(), back) << "the top put on before the studio stays on";
    EXPECT_EQ(SpriteManager::m_iCurrentBasePartsIndex[PartsIndex(PartsType::CLOTH_TOP)], 5);
}

// ---- the board ----

struct BoardUndo : Undo {
    // Sets up the four objects the board tests rely on: one character, one decoration and two
    // texts. Their order of placing matters to Box() and to the tests that count on the drawing
    // order.
    void SetUp() override {
        Undo::SetUp();
        EnterBasic();
        // A character, a still decoration, a text image and a text box, apart from each other.
        world.scriptedInts = {0, 1};
        // Set before the placing calls, so that the objects land at the same places in each run
        // and a touch meets only the one it aims at.
        world.scriptedFloats = {-200, 40, 170, -40};
        model->SetCharacterCopy_BasicStudio(1);
        model->SetCharacter_BackDeco(4, nullptr);
        model->SetCharacter_TextImage(30, nullptr);
        model->SetCharacter_TextBox(nullptr);
        Frames(2);
    }
    // Text images and text boxes share one list, and the box was placed last. The list must not be
    // empty, so this cannot be used once the texts are cleared, nor after another text is placed
    // if the box is meant.
    Object* Box() const { return SpriteManager::lst_CurrentTextImage_StudioBasic.back().Get(); }
    void TapBackground(int item) { screens->_uiPartList_Basic[3].Get()->ButtonAt(item)->SetClick(); }
    // Looked up at each call, because an undone throw puts a new object into the list and an old
    // pointer would be stale.
    Object* Deco() const { return SpriteManager::lst_CurrentBackDeco_StudioBasic[0].Get()->GetObject(); }
};

TEST_F(BoardUndo, EveryBoardChangeIsUndoneToTheSamePictureAndRedoneAgain) {
    // Touches the decoration's picture and moves by an offset on the screen, not to a place. That
    // is why the trash entry below passes the difference between the trash and the decoration.
    auto dragDeco = [&](Vec2 by) {
        Vec2 at =
            ScreenOf(SpriteManager::lst_CurrentBackDeco_StudioBasic[0].Get()->sprite_Image->GetObject());
        Drag(at, at + by);
    };
    // The order matters here as well: typing and resizing need the text box, so the texts are
    // cleared only after them.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"placing a character", [&] { model->SetCharacterCopy_BasicStudio(2); }},
        {"placing a decoration", [&] { model->SetCharacter_BackDeco(5, nullptr); }},
        {"a drag, to the front",
         [&] {
             dragDeco({60, -30});
         }},
        {"a drop on the trash", [&] { dragDeco(ScreenOf(trash->GetObject()) - ScreenOf(Deco())); }},
        {"typing into a text box",
         [&] {
             // A tap on the box (its left end, clear of the characters) opens it for typing.
             Tap(ScreenOf(Box()->Find("g_TextBoxBody")) + Vec2{-100, 0});
             engine::TextInput* input = Box()->GetComponentInChildren<engine::TextInput>(true);
             ASSERT_TRUE(input->Focused());
             // Two pieces of typing closed by one EndEdit must make a single step, not one for
             // each piece.
             input->Type("Hi");
             input->Type(" there");
             input->EndEdit();
         }},
        {"resizing a text box",
         [&] {
             Object* handle = Box()->GetComponentInChildren<TextBoxScaler>(true)->GetObject();
             Vec2 at = ScreenOf(handle);
             Drag(at, at + Vec2{40, 30});
         }},
        {"a background", [&] { TapBackground(3); }},
        {"clearing the backgrounds",
         [&] {
             // iTapIndex chooses what the click clears: 3 the backgrounds, 4 the texts, 1 the
             // characters. The tests further down use 100 for the whole board.
             trash->iTapIndex = 3;
             trash->SetClick();
         }},
        {"clearing the texts",
         [&] {
             trash->iTapIndex = 4;
             trash->SetClick();
         }},
        {"clearing the characters",
         [&] {
             trash->iTapIndex = 1;
             trash->SetClick();
         }},
    };
    for (const auto& [what, change] : changes) {
        // Tapped before the picture and the step count are taken, so that this tap is not counted
        // as part of the clearing.
        if (std::string(what) == "clearing the backgrounds") TapBackground(3);
        Frames(1);
        const std::string before = BoardPaint();
        const size_t steps = undo->BoardHistory().UndoCount();
        change();
        Frames(1);
        const std::string after = BoardPaint();
        ASSERT_NE(before, after) << what;
        EXPECT_EQ(undo->BoardHistory().UndoCount(), steps + 1) << what << " is one step";
        undo->SetUndo();
        Frames(1);
        EXPECT_EQ(BoardPaint(), before) << what;
        // The objects under the board must match the number the game keeps: an object left behind
        // by the undo, or one brought back without being listed, would make the two differ.
        EXPECT_EQ(LiveChildren(), BoardCount()) << what;
        undo->SetRedo();
        Frames(1);
        EXPECT_EQ(BoardPaint(), after) << what;
    }
}

// A copy brought back after its slot was emptied is still the character that was on the board.
TEST_F(BoardUndo, AThrownCharacterComesBackAsItWasEvenWhenItsSlotChanged) {
    const std::string before = BoardPaint();
    trash->iTapIndex = 100;
    trash->SetClick();
    // Saving over the slot while its copy is off the board means that a copy rebuilt from the slot
    // would look different. The history has to bring back the character itself.
    SaveSlot(1, false);
    Frames(1);
    undo->SetUndo();
    Frames(1);
    EXPECT_EQ(BoardPaint(), before);
    // The thrown objects are new ones: they drag and go to the trash like any other.
    Vec2 at = ScreenOf(Deco()->GetComponent<DecoObject>()->sprite_Image->GetObject());
    Drag(at, ScreenOf(trash->GetObject()));
    Frames(1);
    // The board held a single decoration, so after the drop its list is empty.
    EXPECT_TRUE(SpriteManager::lst_CurrentBackDeco_StudioBasic.empty());
    EXPECT_EQ(LiveChildren(), BoardCount());
}

// A character or a board brought back from a picture's recipe is one step.
TEST_F(Undo, ARecipeBroughtBackIsOneStep) {
    RecipeManager* recipes = RecipeManager::_instance;
    ASSERT_TRUE(recipes);
    // The recipe of the undressed character, taken before the two taps, so that importing it takes
    // off both things at once.
    const std::string character = RecipeManager::CurrentText();
    TapItem(PartsType::CLOTH_TOP, 5);
    TapItem(PartsType::ACC, 53);
    const std::string dressed = EditorPaint();
    const size_t steps = undo->EditorHistory().UndoCount();
    ASSERT_EQ(recipes->ImportText(character, "test"), RecipeManager::Outcome::Done);
    EXPECT_NE(EditorPaint(), dressed);
    // The two taps and the import make three steps, although the import changes more than one
    // category.
    EXPECT_EQ(undo->EditorHistory().UndoCount(), steps + 1);
    undo->SetUndo();
    // A single undo must bring back the top and the accessory together.
    EXPECT_EQ(EditorPaint(), dressed);

    EnterBasic();
    model->SetCharacterCopy_BasicStudio(1);
    model->SetCharacter_BackDeco(4, nullptr);
    Frames(1);
    // With the studio open the same call gives the recipe of the board.
    const std::string board = RecipeManager::CurrentText();
    trash->iTapIndex = 100;
    trash->SetClick();
    Frames(1);
    // The board is emptied first, so whatever stands on it after the import came from the recipe.
    const std::string cleared = BoardPaint();
    const size_t boardSteps = undo->BoardHistory().UndoCount();
    ASSERT_EQ(recipes->ImportText(board, "test"), RecipeManager::Outcome::Done);
    Frames(1);
    // The character and the decoration, as placed above.
    EXPECT_EQ(BoardCount(), 2u);
    EXPECT_EQ(undo->BoardHistory().UndoCount(), boardSteps + 1);
    undo->SetUndo();
    Frames(1);
    EXPECT_EQ(BoardPaint(), cleared);
}

// ---- randomize ----

TEST_F(Undo, RandomOutfitsHoldTogetherAndUseOnlyItemsThePlayerHas) {
    // Holds category numbers for clothes and item numbers for accessories; the mix does no harm,
    // since the test only asks whether it is empty.
    std::set<int> specialsWorn;
    std::set<std::pair<PartsType, int>> specials;
    // Kept as pairs, because the same item number in two categories means two different items.
    for (const SpecialItem& s : kSpecialItems) specials.insert({s.partsType, s.itemIndex});
    int onepieces = 0, pants = 0, skirts = 0, socks = 0;
    // Many draws, so that the rules are checked on many outfits and the counts at the end mean
    // something.
    for (int run = 0; run < 200; ++run) {
        undo->SetRandomize();
        const auto& b = SpriteManager::m_iCurrentBasePartsIndex;
        auto at = [&](PartsType t) { return b[PartsIndex(t)]; };
        const int top = at(PartsType::CLOTH_TOP), p = at(PartsType::CLOTH_PANTS),
                  s = at(PartsType::CLOTH_SKIRT), one = at(PartsType::CLOTH_ONEPIECE),
                  shoes = at(PartsType::CLOTH_SHOES);
        if (one > 0) {
            EXPECT_EQ(top + p + s, 0) << "a one-piece is worn alone, run " << run;
            ++onepieces;
        } else {
            EXPECT_GT(top, 0) << run;
            // True when exactly one of them is worn: pants 3 and skirt 0 pass, while pants 3 with
            // skirt 2, or neither, fail.
            EXPECT_TRUE((p > 0) != (s > 0)) << "pants or a skirt, never both, run " << run;
            p > 0 ? ++pants : ++skirts;
        }
        EXPECT_GT(shoes, 0) << run;
        if (SpriteInfo::IsIn(SpriteInfo::kShoesOverOnepiece, shoes)) {
            EXPECT_EQ(at(PartsType::CLOTH_SOCKS), 0) << "no socks under boots, run " << run;
        }
        if (at(PartsType::CLOTH_SOCKS) > 0) ++socks;
        const auto& acc = SpriteManager::lst_iCurrentAccPartsIndex;
        EXPECT_GE(acc.size(), 1u);
        EXPECT_LE(acc.size(), 3u);
        // A set drops repeats: 50, 53, 50 would be three entries but only two in the set.
        EXPECT_EQ(std::set<int>(acc.begin(), acc.end()).size(), acc.size());
        EXPECT_EQ(SpriteManager::m_iCurrentLensColor[0], SpriteManager::m_iCurrentLensColor[1]);
        // The category number is also the index into the base parts, so the loop takes each
        // category up to the shoes. Accessories live in a list of their own and are checked after
        // it.
        for (int c = 0; c <= static_cast<int>(PartsType::CLOTH_SHOES); ++c)
            if (specials.count({static_cast<PartsType>(c), b[static_cast<size_t>(c)]}))
                specialsWorn.insert(c);
        for (int a : acc)
            if (specials.count({PartsType::ACC, a})) specialsWorn.insert(a);
    }
    EXPECT_TRUE(specialsWorn.empty()) << "no special item is won yet";
    // Each run adds to exactly one of the three outfit counts, so they sum to 200. A tenth of the
    // runs is a loose bound: it notices a kind that hardly ever comes up without asking for even
    // shares.
    EXPECT_GT(onepieces, 20);
    EXPECT_GT(pants, 20);
    EXPECT_GT(skirts, 20);
    EXPECT_GT(socks, 20);
}

TEST_F(Undo, AWonSpecialItemCanBeDrawnAndTheSameSeedDressesAlike) {
    UIPartsList* tops = List(PartsType::CLOTH_TOP);
    // The scene is already built when the item is marked as won, so its button is switched on by
    // hand as well.
    engine::KeyValueStore::Current().SetInt("SPECIAL_TOP_100", 1);
    tops->ButtonAt(100)->GetObject()->SetActive(true);
    std::vector<int> offered = RandomOutfit::Offered(*model, PartsType::CLOTH_TOP);
    EXPECT_NE(std::find(offered.begin(), offered.end(), 100), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), 0), offered.end()) << "none is not an item to draw";

    world.SeedRandom(42);
    undo->SetRandomize();
    const std::string first = EditorPaint();
    // Back to the same starting character, so that the seed is the only thing that decides the
    // second outfit.
    undo->SetUndo();
    // The first draw used up numbers of the sequence, so the seed has to be set again.
    world.SeedRandom(42);
    undo->SetRandomize();
    EXPECT_EQ(EditorPaint(), first);
}

}  // namespace

// ---- the board by keys ----

struct BoardKeys : BoardUndo {
    // Drives the same board through the keyboard: Key sends chords, TabTo moves the focus, and the
    // checks read the focus from KeyboardPlay and the places from the board itself.
    KeyboardPlay* keys = nullptr;
    void SetUp() override {
        BoardUndo::SetUp();
        keys = world.FindObjectOfType<KeyboardPlay>();
        ASSERT_NE(keys, nullptr);
    }
    void Key(const char* chord, int times = 1) {
        engine::KeyChord c;
        // A failed ASSERT leaves only this helper: no press is sent for a chord that cannot be
        // read, but the calling test goes on.
        ASSERT_TRUE(engine::ParseKeyChord(chord, c)) << chord;
        for (int i = 0; i < times; ++i) {
            world.PressKey(c);
            world.Step();
            world.Step();
        }
    }
    // Tabs on until the focus is on o; false when a round of the screen never reaches it.
    bool TabTo(const Object* o) {
        // The limit of 200 keeps a focus that never arrives from looping forever. If o already has
        // the focus, no key is pressed.
        for (int i = 0; i < 200 && keys->Focused() != o; ++i) Key("tab");
        return keys->Focused() == o;
    }
    // The board's objects in drawing order with their places (no tap, unlike the picture).
    std::string Layout() const {
        std::ostringstream out;
        for (const auto& c : TheBoard()->Children())
            if (!c->IsDestroying())
                out << c->Name() << ' ' << c->localPosition.x << ',' << c->localPosition.y << '\n';
        return out.str();
    }
    bool OnBoard(const Object* o) const {
        // The stops are asked for anew each time, since throwing away and undoing change them.
        const std::vector<Object*> board = keys->BoardStops();
        return std::ranges::find(board, o) != board.end();
    }
    // The sibling index of the object drawn last: 3 for the four objects of the fixture. There
    // must be at least one object, as the count is unsigned and 0 - 1 would wrap to a huge number.
    static size_t FrontIndex() { return BoardCountNow() - 1; }
    static size_t BoardCountNow() {
        return SpriteManager::lst_CurrentCharacter_StudioBasic.size() +
               SpriteManager::lst_CurrentBackDeco_StudioBasic.size() +
               SpriteManager::lst_CurrentTextImage_StudioBasic.size();
    }
};

TEST_F(BoardKeys, TabVisitsTheBoardObjectsInDrawingOrderAfterTheOtherControls) {
    const std::vector<Object*> board = keys->BoardStops();
    // The character, the decoration, the text image and the text box.
    ASSERT_EQ(board.size(), 4u);
    EXPECT_EQ(board[3], Box()->Find("g_TextBoxBody")) << "a text box is reached by its body";
    ASSERT_TRUE(TabTo(board[0]));
    // The ring goes round the whole character, though the copy itself has no size.
    Object* ring = keys->g_FocusRing.Get();
    ASSERT_TRUE(ring && ring->ActiveSelf());
    EXPECT_GT(ring->Child(0)->size.x, 150);
    for (size_t i = 1; i < board.size(); ++i) {
        Key("tab");
        EXPECT_EQ(keys->Focused(), board[i]) << i;
    }
    EXPECT_TRUE(keys->RingShown());
    Key("tab");
    EXPECT_TRUE(std::ranges::find(board, keys->Focused()) == board.end())
        << "past the last one: the controls";
    // One step back from the first control lands on the last object, so the order is the same both
    // ways.
    Key("shift+tab");
    EXPECT_EQ(keys->Focused(), board.back());
}

TEST_F(BoardKeys, ArrowsMoveWithinTheBoardToTheFrontAndDeleteThrowsAwayEachAsOneStep) {
    Object* deco = Deco();
    Object* board = TheBoard();
    // The stops come in drawing order, so 1 is the decoration, placed right after the character.
    Object* handle = keys->BoardStops().at(1);
    // The focus sits on the part that takes the drag, while the object that moves is the one its
    // StudioDrag points to. Hence the places below are read from deco and not from handle.
    ASSERT_EQ(handle->GetComponent<StudioDrag>()->_transform.Get(), deco);
    ASSERT_TRUE(TabTo(handle));
    const Vec3 from = deco->localPosition;
    const struct {
        const char* chord;
        float dx, dy;
    } moves[] = {
        {"right", KeyboardPlay::kSmallStep, 0},
        {"up", 0, KeyboardPlay::kSmallStep},
        {"shift+left", -KeyboardPlay::kBigStep, 0},
        {"shift+down", 0, -KeyboardPlay::kBigStep},
    };
    for (const auto& m : moves) {
        const Vec3 at = deco->localPosition;
        const std::string before = Layout();
        const size_t steps = undo->BoardHistory().UndoCount();
        Key(m.chord);
        EXPECT_FLOAT_EQ(deco->localPosition.x, at.x + m.dx) << m.chord;
        EXPECT_FLOAT_EQ(deco->localPosition.y, at.y + m.dy) << m.chord;
        // The first move lifts the decoration from index 1 to 3; the later ones must keep it
        // there.
        EXPECT_EQ(deco->SiblingIndex(), static_cast<int>(FrontIndex()))
            << m.chord << " brings it to the front";
        EXPECT_EQ(undo->BoardHistory().UndoCount(), steps + 1) << m.chord << " is one step";
        undo->SetUndo();
        Frames(1);
        EXPECT_EQ(Layout(), before) << m.chord;
        // Redone so that the next move starts from the moved place, and the steps add up.
        undo->SetRedo();
        Frames(1);
    }
    EXPECT_NE(deco->localPosition.x, from.x);

    // Held against the edges, the centre stays on the board.
    Key("shift+left", 40);
    Key("shift+up", 40);
    // Places are measured from the middle of the board, so the edges are at plus and minus half
    // its size.
    EXPECT_FLOAT_EQ(deco->localPosition.x, -board->size.x / 2);
    EXPECT_FLOAT_EQ(deco->localPosition.y, board->size.y / 2);
    Key("shift+right", 40);
    Key("shift+down", 40);
    EXPECT_FLOAT_EQ(deco->localPosition.x, board->size.x / 2);
    EXPECT_FLOAT_EQ(deco->localPosition.y, -board->size.y / 2);

    // Under a popup the keys leave the board alone.
    const Vec3 held = deco->localPosition;
    UIManager::Show(screens->g_GameExitPopup, true);
    Frames(1);
    Key("shift+up");
    Key("delete");
    // The decoration stands at the bottom edge, where a move up is free; an unchanged place
    // therefore shows that the key was ignored and not stopped by the edge.
    EXPECT_EQ(deco->localPosition.y, held.y);
    EXPECT_EQ(SpriteManager::lst_CurrentBackDeco_StudioBasic.size(), 1u);
    UIManager::Show(screens->g_GameExitPopup, false);
    Frames(1);

    // Delete and Backspace throw away as the trash does; the focus goes on to another object.
    ASSERT_TRUE(TabTo(keys->BoardStops().front()));
    // Each round throws the front stop away, undoes that, and throws it away again. So each round
    // leaves one object fewer, and the four become two.
    for (const char* chord : {"delete", "backspace"}) {
        Object* focused = keys->Focused();
        ASSERT_TRUE(OnBoard(focused)) << chord;
        const std::string before = Layout();
        const size_t count = BoardCountNow(), steps = undo->BoardHistory().UndoCount();
        Key(chord);
        EXPECT_EQ(BoardCountNow(), count - 1) << chord;
        EXPECT_EQ(LiveChildren(), BoardCount()) << chord;
        EXPECT_EQ(undo->BoardHistory().UndoCount(), steps + 1) << chord;
        EXPECT_TRUE(OnBoard(keys->Focused())) << chord;
        undo->SetUndo();
        Frames(1);
        EXPECT_EQ(Layout(), before) << chord << " undone";
        EXPECT_EQ(BoardCountNow(), count);
        // The object brought back is a new one, so the focus is moved to the first stop again
        // before the second throw.
        ASSERT_TRUE(TabTo(keys->BoardStops().front()));
        Key(chord);
    }
    EXPECT_EQ(BoardCountNow(), 2u);
}
