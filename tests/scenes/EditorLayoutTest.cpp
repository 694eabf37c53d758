#include <gtest/gtest.h>

#include "scenes/EditorLayout.h"

namespace {

struct ScreenCase {
    int width, height;
};

// An upright screen keeps the layout the editor is drawn for, whatever its size.
TEST(EditorArrangement, UprightAndSquareScreensKeepTheUprightLayout) {
    const EditorLayout::Arrangement upright = EditorLayout::Arrange(720, 1280);
    for (ScreenCase s : {ScreenCase{1080, 1920}, {400, 600}, {1080, 1500}, {800, 800}, {0, 0}}) {
        EditorLayout::Arrangement a = EditorLayout::Arrange(s.width, s.height);
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        EXPECT_FALSE(a.sideBySide);
        EXPECT_EQ(a.characterAt.x, upright.characterAt.x);
        EXPECT_EQ(a.characterAt.y, EditorLayout::kCharacterY);
        EXPECT_EQ(a.characterScale, EditorLayout::kCharacterScale);
        EXPECT_EQ(a.panelScale, 1);
        EXPECT_EQ(a.panelHeight, upright.panelHeight);
        EXPECT_EQ(a.barWidth, 720);
    }
}

// A wide screen: the character stands left of the panel, the panel fills the
// right side under the bar and the tab names are drawn large enough to read.
TEST(EditorArrangement, WideScreensStandTheCharacterBesideTheLists) {
    const EditorLayout::Arrangement upright = EditorLayout::Arrange(720, 1280);
    constexpr float kTabFontSize = 17, kBarHeight = 72;
    for (ScreenCase s : {ScreenCase{1200, 700}, {1920, 1080}, {1000, 800}, {601, 600}, {3440, 1000}}) {
        EditorLayout::Arrangement a = EditorLayout::Arrange(s.width, s.height);
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        ASSERT_TRUE(a.sideBySide);
        const float view = 1280.0f * s.width / s.height;
        EXPECT_FLOAT_EQ(a.viewWidth, view);
        EXPECT_FLOAT_EQ(a.barWidth, view);
        const float panelLeft = a.panelAt.x - 360 * a.panelScale;
        const float panelTop = a.panelAt.y + a.panelHeight * a.panelScale / 2;
        const float panelBottom = a.panelAt.y - a.panelHeight * a.panelScale / 2;
        EXPECT_NEAR(a.panelAt.x + 360 * a.panelScale, view / 2, 0.01f) << "the panel keeps to the right edge";
        EXPECT_NEAR(panelTop, 640 - kBarHeight, 0.01f);
        EXPECT_NEAR(panelBottom, -640, 0.01f);
        EXPECT_GE(a.panelHeight, upright.panelHeight - 0.01f) << "the lists never get shorter";
        EXPECT_GE(a.panelScale, 1);
        // The character's middle is in the room left of the panel, and it is never drawn smaller.
        EXPECT_LT(a.characterAt.x, panelLeft);
        EXPECT_GT(a.characterAt.x, -view / 2);
        EXPECT_GE(a.characterScale, EditorLayout::kCharacterScale);
    }
    // At 1200 x 700 the tab names are some 16 pixels tall, not the 9 of a shrunk upright screen.
    EditorLayout::Arrangement a = EditorLayout::Arrange(1200, 700);
    EXPECT_GE(kTabFontSize * a.panelScale * 700 / 1280, 14);
}

}  // namespace
