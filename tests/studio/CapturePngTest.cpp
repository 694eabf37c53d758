/*
 * Renders the main camera to an image, encodes it with the game's own PNG writer, and decodes the
 * result with libpng to prove that no pixel changed. The same image also goes through libpng's
 * encoder, which serves as the yardstick for file size. One test uses the dressed editor and the
 * other a studio board with copies, decorations and a text box.
 */
#include <gtest/gtest.h>
#include <png.h>

#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/PngEncoder.h"
#include "scenes/GameBoot.h"
#include "studio/StudioFixture.h"

namespace {

struct CapturePng : StudioWorld {
    // The main camera captured at twice the screen, written by the game's
    // writer: libpng reads back the same pixels, from a file no more than
    // 5% larger than libpng's own defaults write.
    void ExpectWrittenExactly() {
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const engine::CaptureImage picture = engine::Capture::RenderCamera(*camera, 1440, 2560);
        ASSERT_FALSE(picture.Empty());
        const std::vector<uint8_t> ours = engine::PngEncoder::EncodeToMemory(picture);
        const std::vector<uint8_t> libpng = engine::PngEncoder::EncodeWithLibpng(picture);

        png_image png{};
        // libpng's simplified reader refuses an image struct whose version is not set before the
        // first call.
        png.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&png, ours.data(), ours.size()));
        // Set after the header is read, since that call fills in the file's own format, and before
        // PNG_IMAGE_SIZE, which works out the buffer from it: three bytes a pixel.
        png.format = PNG_FORMAT_RGB;
        std::vector<uint8_t> back(PNG_IMAGE_SIZE(png));
        // A row stride of 0 means tightly packed rows, which matches the layout of the captured
        // pixels.
        ASSERT_TRUE(png_image_finish_read(&png, nullptr, back.data(), 0, nullptr));
        EXPECT_EQ(png.width, 1440u);
        EXPECT_EQ(png.height, 2560u);
        EXPECT_TRUE(back == picture.rgb);
        // If libpng writes 1000000 bytes, ours may take up to 1050000.
        EXPECT_LE(static_cast<double>(ours.size()), 1.05 * static_cast<double>(libpng.size()));
    }
};

TEST_F(CapturePng, TheDressedEditor) {
    ASSERT_TRUE(GameBoot::DressSample());
    Frames(2);
    ExpectWrittenExactly();
}

TEST_F(CapturePng, AStudioBoard) {
    EnterBasic();
    model->SetCharacter_Pattern(4);
    for (int i = 0; i < 6; ++i) {
        model->SetCharacterCopy_BasicStudio(1 + i % 2);
        // Three columns and two rows: copy 4 sits at x -240 + 240 = 0 and y -300 + 400 = 100.
        SpriteManager::lst_CurrentCharacter_StudioBasic.back().Get()->GetObject()->localPosition = {
            -240.0f + static_cast<float>(i % 3) * 240, -300.0f + static_cast<float>(i / 3) * 400, 0};
    }
    for (int i = 0; i < 8; ++i) {
        model->SetCharacter_BackDeco(1 + i * 4, nullptr);
        SpriteManager::lst_CurrentBackDeco_StudioBasic.back().Get()->GetObject()->localPosition = {
            -280.0f + static_cast<float>(i % 4) * 180, 460.0f - static_cast<float>(i / 4) * 900, 0};
    }
    model->SetCharacter_TextBox(nullptr);
    Frames(3);
    ExpectWrittenExactly();
}

}  // namespace
