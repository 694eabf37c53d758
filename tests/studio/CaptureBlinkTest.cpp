/*
 * Starts a blink on chosen characters, requests a capture in the middle of it, and reports which
 * eye sprites are back to the open one a single frame later. The tests apply this to the editor,
 * to the basic studio's copies and to the special studio, where the current place code decides
 * which frame's characters count. Captures use background workers, so the platform switched for
 * the test is put back after they have been waited for and further frames stepped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "character/eyeLineAnimation.h"
#include "engine/CaptureWorkers.h"
#include "engine/Picture.h"
#include "studio/StudioFixture.h"

namespace {

// A capture opens the eyes of the characters in the picture (their blink
// starts over) and leaves every other character's blink running.
struct CaptureBlinks : StudioWorld {
    void SetUp() override {
        StudioWorld::SetUp();
        platform = GameManager::m_ePlatform;
        GameManager::m_ePlatform = GameManager::RuntimePlatform::Other;  // nothing written
    }
    void TearDown() override {
        // Waiting and stepping alternate so that work handed between the workers and the frames
        // can finish while the platform is still Other; the saved value goes back after that.
        for (int i = 0; i < 6; ++i) {
            engine::CaptureWorkers::WaitIdle();
            Frames(5);
        }
        GameManager::m_ePlatform = platform;
    }

    static engine::SpriteRef Eye(CharacterImage* c) {
        return c->_eyeLineAniamtion.Get()->_image_Sprite.Get()->sprite;
    }

    // Each character half way through a blink, then the capture's first frame;
    // which of them have their eyes open again.
    std::vector<bool> OpenAfterCapture(const std::vector<CharacterImage*>& characters) {
        std::vector<engine::SpriteRef> open;
        for (CharacterImage* c : characters) {
            // The sprite is noted before GifAnimation starts the blink, because it is the
            // reference for both comparisons below.
            open.push_back(Eye(c));
            c->_eyeLineAniamtion.Get()->GifAnimation();
        }
        Frames(4);
        // If a blink had not visibly begun, the sprite would still match at the end and count as
        // opened by the capture.
        for (size_t i = 0; i < characters.size(); ++i)
            EXPECT_NE(Eye(characters[i]), open[i]) << i << " blinks";
        game->SetCaptureByCamera();
        // One step is all the capture gets: with more, an uninterrupted blink could reach its open
        // sprite by itself and give a false true.
        world.Step();
        std::vector<bool> out;
        for (size_t i = 0; i < characters.size(); ++i) out.push_back(Eye(characters[i]) == open[i]);
        return out;
    }

    CharacterImage* Editor() const { return model->_mainCharacterImage.Get(); }
    GameManager::RuntimePlatform platform{};
};

TEST_F(CaptureBlinks, InTheEditorNoBlinkStartsOver) {
    EXPECT_EQ(OpenAfterCapture({Editor()}), std::vector<bool>{false});
}

TEST_F(CaptureBlinks, OnTheBoardEveryCopyStartsOver) {
    EnterBasic();
    model->SetCharacterCopy_BasicStudio(1);
    model->SetCharacterCopy_BasicStudio(2);
    Frames(2);
    auto& copies = SpriteManager::lst_CurrentCharacter_StudioBasic;
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(OpenAfterCapture({copies[0].Get(), copies[1].Get()}), (std::vector<bool>{true, true}));
}

TEST_F(CaptureBlinks, InTheSpecialStudioTheCurrentFramesCharactersStartOver) {
    EnterSpecial();
    screens->SetBeautyList_SpecialStudio(13);
    frames->SetFrame(3, 4);
    // The code is kind * 100 + place, so 300 and 301 are the first two places of the third kind's
    // frame.
    UIFrameManager::m_iCurrentFrameCharIndex = 300;
    model->SetCharacterCopy_SpecialStudio(1);
    UIFrameManager::m_iCurrentFrameCharIndex = 301;
    model->SetCharacterCopy_SpecialStudio(2);
    Frames(2);
    std::vector<CharacterImage*> placed;
    // Places without a copy hold null and are passed over, so the count below proves that both
    // copies were placed.
    for (auto& o : frames->_uiFrameInfo[3].Get()->g_CurrentCharacter)
        if (o.Get()) placed.push_back(o.Get()->GetComponent<CharacterImage>());
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(OpenAfterCapture({placed[0], placed[1]}), (std::vector<bool>{true, true}));
    // A place code past the frames names no frame: nothing starts over.
    Frames(20);
    UIFrameManager::m_iCurrentFrameCharIndex = 400;
    // The first capture's background work is finished before a second capture is requested.
    for (int i = 0; i < 6; ++i) {
        engine::CaptureWorkers::WaitIdle();
        Frames(5);
    }
    EXPECT_EQ(OpenAfterCapture({placed[0], placed[1]}), (std::vector<bool>{false, false}));
}

}  // namespace
