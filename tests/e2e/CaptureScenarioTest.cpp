// Captures and shares from the basic studio's camera view through
// `velumi --headless --script`, checked by the files written and the log.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScenarioTest.h"

using e2e::Outcome;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// The picture is encoded and written off the main thread, in real time, so
// the scripts give it a good many frames before they look for what it left.
class CaptureScenario : public e2e::ScenarioTest {
protected:
    // Into the basic studio's camera view on a 1080 x 1920 screen.
    Outcome PlayCamera(const std::string& script, const std::string& before = "") {
        // The lines in "before" run ahead of "start", which lets a test choose the language. The
        // fixed seed keeps the draws the same from run to run, and the taps walk from the main
        // menu to the camera view, where "script" takes over.
        return PlayFromIntro(before +
                             "start\nscreen 1080 1920\nseed 5\ntap Button_IconMain\ntap "
                             "ShowCharSavePopup\ntap ShowStudioSelect_NOSAVE\n"
                             "tap GoStudioSelect_BASIC\ntap g_StudioCamera\n" +
                             script);
    }
    std::vector<fs::path> Pictures() const {
        std::vector<fs::path> out;
        // With an error code a missing folder gives an empty list instead of an exception, so a
        // test can report a count of 0.
        std::error_code ec;
        for (auto& e : fs::directory_iterator(File("pictures") / "Velumi", ec)) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::pair<int, int> PngSize(const fs::path& file) {
        // A PNG's header chunk comes first, with the width at byte 16 and the height at byte 20,
        // each four bytes, highest first. Width bytes 00 00 08 70 give 8 * 256 + 112 = 2160.
        std::string head = e2e::ReadAll(file).substr(0, 24);
        auto be = [&](int at) {
            // char may be signed; without the cast a byte from 0x80 up would turn negative and
            // spoil the sum.
            auto b = [&](int i) { return static_cast<unsigned char>(head[at + i]); };
            return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
        };
        return {be(16), be(20)};
    }
    static int Logged(const json& log, const std::string& prefix) {
        int n = 0;
        // A match is accepted at position 0 alone, so this counts lines that begin with the
        // prefix, whatever follows it.
        for (const auto& line : log)
            if (line["text"].get<std::string>().rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

TEST_F(CaptureScenario, CapturesAreTwiceTheScreenAndNeverReplaceEachOther) {
    // The controls are hidden as soon as the capture is asked for and must be back before the
    // second one, which is tapped through them.
    Outcome run = PlayCamera(R"(expect g_Panel_BottomCameraScene shown
tap SetCaptureByCamera
expect g_Panel_BottomCameraScene hidden
expect g_uiStudioCamera hidden
expect g_TouchCursur hidden
settle
wait 1
expect g_Panel_BottomCameraScene shown
expect g_uiStudioCamera shown
expect g_TouchCursur shown
tap SetCaptureByCamera
settle
wait 1
settle
dump log
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto files = Pictures();
    ASSERT_EQ(files.size(), 2u);
    for (auto& f : files) {
        EXPECT_EQ(PngSize(f), std::make_pair(2160, 3840)) << f;
        EXPECT_EQ(f.extension(), ".png");
    }
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(Logged(run.dumps[0], "Image saved to: " + (File("pictures") / "Velumi").string()), 2);
}

TEST_F(CaptureScenario, TheAlbumButtonSavesThroughTheCaptureLibrary) {
    // The library's answer comes once the picture is on disk, in real time;
    // the game waits for the file before it ends.
    Outcome run = PlayCamera("tap SetCamera\nexpect g_uiStudioCamera hidden\nwait 1\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(Pictures().size(), 1u);
    EXPECT_EQ(PngSize(Pictures()[0]), std::make_pair(2160, 3840));
}

TEST_F(CaptureScenario, SharesReuseOneFileAndTheHashtagsFollowTheLanguage) {
    Outcome run = PlayCamera("tap SetShared\nwait 2\nsettle\ntap SetShared\nwait 2\nsettle\ndump log\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const fs::path shared = File("cache") / "velumi" / "shared img.png";
    EXPECT_EQ(PngSize(shared), std::make_pair(2160, 3840));
    EXPECT_EQ(Logged(run.dumps[0], "Sharing " + shared.string() + " with the text: #velumi"), 2);
    // The count above also accepts longer lines, so this one rules out a second hashtag in the
    // default language.
    EXPECT_EQ(Logged(run.dumps[0], "Sharing " + shared.string() + " with the text: #velumi #"), 0);

    // A separate run, since the language is set ahead of "start".
    Outcome korean = PlayCamera("tap SetShared\nwait 2\nsettle\ndump log\n", "language Korean\n");
    ASSERT_EQ(korean.exitCode, 0) << korean.errors;
    EXPECT_EQ(Logged(korean.dumps[0], "Sharing " + shared.string() + " with the text: #velumi #벨루미"), 1);
}

TEST_F(CaptureScenario, TheSpecialStudioCapturesItsFrameAtTwiceTheScreen) {
    // PlayCamera leads to the basic studio, so this script walks its own way and picks a frame
    // before opening the camera.
    Outcome run = PlayFromIntro(R"(start
screen 1080 1920
seed 5
tap Button_IconMain
tap ShowCharSavePopup
tap ShowStudioSelect_NOSAVE
tap GoStudioSelect_SPECIAL
tap TabSpecial_12
tap FRAME_02_3
tap g_StudioCamera
tap SetCaptureByCamera
expect g_Panel_BottomCameraScene hidden
expect g_uiStudioCamera hidden
settle
wait 1
expect g_Panel_BottomCameraScene shown
expect g_uiStudioCamera shown
expect _uiFrameInfo_2/_image_Frame shown
dump log
)");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    auto files = Pictures();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(PngSize(files[0]), std::make_pair(2160, 3840));
    EXPECT_EQ(Logged(run.dumps[0], "Image saved to: " + files[0].string()), 1);
}

TEST_F(CaptureScenario, APicturesFolderThatIsAFileBringsTheControlsBack) {
    fs::create_directories(File("pictures"));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game starts. A file in the folder's place leaves the capture nowhere to write.
    std::ofstream(File("pictures") / "Velumi") << "not a folder";
    Outcome run = PlayCamera(
        "tap SetCaptureByCamera\nsettle\nwait 1\nexpect g_Panel_BottomCameraScene shown\n"
        "expect g_CaptureNotice shown\n");
    // A failed capture ends neither the game nor the script.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(e2e::ReadAll(File("pictures") / "Velumi"), "not a folder");
}

}  // namespace
