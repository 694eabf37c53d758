/*
 * Builds a dressed editor or a crowded basic studio board, steps a few frames, then captures the
 * main camera at 1440 by 2560 and compares two ways of drawing that capture. A single snapshot
 * feeds both Draw and DrawOnePass, so a difference in the bytes comes from the drawing and not
 * from the scene having moved on. The scene has to be complete and stepped before the shared check
 * runs.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/CaptureRaster.h"
#include "engine/Picture.h"
#include "scenes/GameBoot.h"
#include "studio/StudioFixture.h"

namespace {

struct CaptureBands : StudioWorld {
    // A capture of the main camera at twice the screen, drawn in bands and in one pass.
    void ExpectBandsExact() {
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        engine::CaptureSnapshot shot = engine::Capture::Snapshot(*camera, 1440, 2560);
        // A nearly empty snapshot would make both drawings agree without testing much.
        ASSERT_GT(shot.draws.size(), 50u);
        engine::CaptureImage banded = engine::CaptureRaster::Draw(shot);
        engine::CaptureImage onePass = engine::CaptureRaster::DrawOnePass(shot);
        // Checked before the comparison, since two empty images would also be equal; the full size
        // is 1440 * 2560 * 3 = 11059200 bytes.
        ASSERT_EQ(banded.rgb.size(), 1440u * 2560 * 3);
        EXPECT_TRUE(banded.rgb == onePass.rgb);
    }
};

TEST_F(CaptureBands, TheDressedEditorIsThePictureOfOnePass) {
    ASSERT_TRUE(GameBoot::DressSample());
    Frames(2);
    ExpectBandsExact();
}

// Copies and decorations mirrored, turned, tinted and faded over the
// background, text boxes cut by their masks.
TEST_F(CaptureBands, AFullBoardIsThePictureOfOnePass) {
    EnterBasic();
    model->SetCharacter_Pattern(4);
    for (int i = 0; i < 8; ++i) {
        model->SetCharacterCopy_BasicStudio(1 + i % 2);
        engine::Object* copy = SpriteManager::lst_CurrentCharacter_StudioBasic.back().Get()->GetObject();
        // Four columns and two rows: copy 5 lands at x -260 + 170 = -90 and y -300 + 330 = 30.
        copy->localPosition = {-260.0f + static_cast<float>(i % 4) * 170,
                               -300.0f + static_cast<float>(i / 4) * 330, 0};
        if (i % 3 == 1) copy->localScale = {-1, 1, 1};
        // Copies 2 and 5 are turned by 34 and 85 degrees; 1, 4 and 7 are mirrored, the rest stay
        // plain.
        if (i % 3 == 2) copy->localEulerAngles.z = 17.0f * static_cast<float>(i);
    }
    for (int i = 0; i < 12; ++i) {
        model->SetCharacter_BackDeco(1 + i * 3, nullptr);
        engine::Object* deco = SpriteManager::lst_CurrentBackDeco_StudioBasic.back().Get()->GetObject();
        deco->localPosition = {-300.0f + static_cast<float>(i % 6) * 120,
                               420.0f - static_cast<float>(i / 6) * 700, 0};
        deco->localEulerAngles.z = 29.0f * static_cast<float>(i);
        if (i % 2) deco->localScale = {-1.2f, 1.2f, 1};
        if (auto* picture = deco->GetComponentInChildren<engine::Picture>())
            picture->color = {1, 0.6f, 0.8f, i % 4 == 0 ? 0.5f : 1.0f};
    }
    for (int i = 0; i < 3; ++i) {
        model->SetCharacter_TextBox(nullptr);
        SpriteManager::lst_CurrentTextImage_StudioBasic.back().Get()->localPosition = {
            -200.0f + static_cast<float>(i) * 200, 100.0f, 0};
    }
    Frames(3);
    ExpectBandsExact();
}

}  // namespace
