#include <gtest/gtest.h>

#include <memory>

#include "engine/Picture.h"
#include "engine/Renderer.h"
#include "persistence/UICharacterList.h"
#include "studio/StudioFixture.h"

namespace {

// The game as played, each frame drawn only where it changed; every frame
// drawn in part is held against the same frame drawn in full.
struct PartialRedraw : StudioWorld {
    std::unique_ptr<engine::Renderer> renderer;
    int drawn = 0, inPart = 0, differing = 0;

    void Watch() {
        renderer = engine::Renderer::CreateOffscreen(720, 1280);
        ASSERT_TRUE(renderer);
        world.onDraw = [this] {
            if (!renderer->DrawFrame(world)) return;
            ++drawn;
            if (renderer->DrawnShare() >= 1) return;
            ++inPart;
            const engine::CaptureImage part = renderer->ReadOutput();
            renderer->RedrawInFull();
            if (part.rgb != renderer->ReadOutput().rgb) ++differing;
        };
    }
    void TearDown() override {
        world.onDraw = nullptr;
        renderer.reset();
    }
};

// Copies (some mirrored), bobbing and cycling decorations (some mirrored or
// turned) and text boxes, then one copy dragged across the others.
TEST_F(PartialRedraw, TheBoardAsItPlays) {
    EnterBasic();
    model->SetCharacter_Pattern(4);
    for (int i = 0; i < 10; ++i) {
        model->SetCharacterCopy_BasicStudio(1 + i % 2);
        engine::Object* copy = SpriteManager::lst_CurrentCharacter_StudioBasic.back().Get()->GetObject();
        copy->localPosition = {-280.0f + static_cast<float>(i % 5) * 140,
                               -250.0f + static_cast<float>(i / 5) * 300, 0};
        if (i % 4 == 1) copy->localScale = {-1, 1, 1};
    }
    const int decorations[] = {6, 7, 32, 51, 52, 1, 2, 3, 8, 9, 22, 31, 12, 15, 18};
    for (int i = 0; i < 15; ++i) {
        model->SetCharacter_BackDeco(decorations[i], nullptr);
        engine::Object* deco = SpriteManager::lst_CurrentBackDeco_StudioBasic.back().Get()->GetObject();
        deco->localPosition = {-300.0f + static_cast<float>(i % 5) * 150,
                               420.0f - static_cast<float>(i / 5) * 330, 0};
        if (i % 3 == 1) deco->localScale = {-1.1f, 1.1f, 1};
        if (i % 5 == 2) deco->localEulerAngles.z = 21;
    }
    for (int i = 0; i < 3; ++i) {
        model->SetCharacter_TextBox(nullptr);
        SpriteManager::lst_CurrentTextImage_StudioBasic.back().Get()->localPosition = {
            -220.0f + static_cast<float>(i) * 220, 120.0f, 0};
    }
    Watch();
    Frames(70);
    engine::Object* copy = SpriteManager::lst_CurrentCharacter_StudioBasic[3].Get()->GetObject();
    const engine::Vec2 from = ScreenOf(copy);
    Drag(from, from + engine::Vec2{-260, 180}, 12);
    Frames(5);
    EXPECT_EQ(differing, 0) << "of " << inPart << " frames drawn in part";
    EXPECT_GT(inPart, drawn / 2) << drawn << " drawn";
}

// Every tab of the editor in turn, its item pictures arriving over the
// frames after it opens.
TEST_F(PartialRedraw, TheEditorSwitchingTabsWhilePicturesArrive) {
    Watch();
    Frames(2);
    for (int tab = 1; tab <= UIManager::kEditorTabCount; ++tab) {
        screens->SetBeautyList(tab);
        Frames(4);
    }
    EXPECT_EQ(differing, 0) << "of " << inPart << " frames drawn in part";
    EXPECT_GT(inPart, 0) << drawn << " drawn";
}

// The slot list opening, and the load question opening over it.
TEST_F(PartialRedraw, TheSlotListWithAPopupOpening) {
    Watch();
    Frames(2);
    screens->ShowCharacterList();
    Frames(20);
    UICharacterList* list = screens->_uiCharacterList.Get();
    ASSERT_NE(list, nullptr);
    screens->ShowCharacterList_LoadPopup(list->Entry(1));
    Frames(30);
    screens->HideCharacterList();
    Frames(5);
    EXPECT_EQ(differing, 0) << "of " << inPart << " frames drawn in part";
    EXPECT_GT(inPart, 0) << drawn << " drawn";
}

}  // namespace
