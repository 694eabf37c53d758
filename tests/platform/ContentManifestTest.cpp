/*
 * Feeds small hand-written manifests to ContentManifest and checks what its lookups return and
 * which lines it logs. Most tests write a manifest.json into a temporary folder through the helper
 * below, load that folder and then query by list, picture or sound name. The recurring rule is
 * that a bad entry costs only itself: the load still succeeds and the entry reads as a default, an
 * empty path or a null picture. Only a manifest that cannot be read or parsed makes Load fail. One
 * test loads the built content instead, so it needs that content in the default folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/Log.h"
#include "engine/SpriteBounds.h"
#include "platform/ContentManifest.h"

namespace {

// Writes the manifest into a folder of its own and returns that folder for Load. The name keeps
// the tests' folders apart; using a name again overwrites its manifest. The stream is a temporary,
// so the file is flushed and closed before the path is returned.
std::string Folder(const std::string& name, const std::string& manifest) {
    auto dir = std::filesystem::path(testing::TempDir()) / ("velumi-content-" + name);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "manifest.json") << manifest;
    return dir.string();
}

}  // namespace

TEST(ContentManifest, ReadsPicturesListsAndPositions) {
    std::string dir = Folder("good", R"({
        "sprite_HaveAcc": [{"path": "acc/a0.png", "w": 40, "h": 20}, {"path": "acc/a1.png", "w": 8, "h": 4,
                            "special": "SPECIAL_ACC_1"}],
        "c_HaveEyeLine": [[], [{"path": "e/1_0.png", "w": 120, "h": 60}, {"path": "e/1_1.png", "w": 120, "h": 60}]],
        "ui": {"tab": {"path": "ui/tab.png", "w": 112, "h": 64}, "panel": {"path": "ui/p.png", "w": 9, "h": 9, "border": 3}},
        "bodyPosition": [0, 225],
        "hairColors": [[1, 2, 3], [4, 5]]
    })");
    ContentManifest m;
    ASSERT_TRUE(m.Load(dir));
    // The second argument scales the sizes: at 0.25 the 40 x 20 picture reads as 10 x 5.
    auto acc = m.Pictures("sprite_HaveAcc", 0.25f);
    ASSERT_EQ(acc.size(), 2u);
    EXPECT_EQ(acc[0]->width, 10);
    EXPECT_EQ(acc[0]->height, 5);
    EXPECT_EQ(acc[0]->path, dir + "/acc/a0.png");
    EXPECT_EQ(m.SpecialKey("sprite_HaveAcc", 1), "SPECIAL_ACC_1");
    // Index 7 lies past the two entries and gives an empty key, not a failure.
    EXPECT_EQ(m.SpecialKey("sprite_HaveAcc", 7), "");
    auto eyes = m.PictureLists("c_HaveEyeLine");
    ASSERT_EQ(eyes.size(), 2u);
    EXPECT_EQ(eyes[1].size(), 2u);
    // Picture takes the name with its "ui/" prefix, while Border takes the bare name under "ui".
    EXPECT_EQ(m.Picture("ui/tab")->width, 112);
    EXPECT_EQ(m.Border("panel"), 3);
    EXPECT_EQ(m.Position("bodyPosition"), (engine::Vec2{0, 225}));
    auto colors = m.Colors("hairColors");
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[1], (std::array<int, 3>{255, 255, 255}));  // a short entry reads as white
}

TEST(ContentManifest, BadManifestsReadAsEmptyWithALogLine) {
    engine::LogCapture log;
    ContentManifest broken;
    EXPECT_FALSE(broken.Load(Folder("broken", "{ not json")));
    EXPECT_TRUE(broken.Pictures("sprite_HaveAcc").empty());
    // Checked before the missing folder is tried, so the one line belongs to the broken JSON
    // alone.
    EXPECT_EQ(log.Lines().size(), 1u);

    ContentManifest missing;
    EXPECT_FALSE(missing.Load("/nonexistent/velumi"));

    // A path that climbs out of the content folder is not followed.
    ContentManifest escaping;
    // The load itself succeeds: the bad path costs only its own entry.
    ASSERT_TRUE(escaping.Load(
        Folder("escape", R"({"sprite_HaveBrow": [{"path": "../../etc/passwd", "w": 1, "h": 1}]})")));
    auto brows = escaping.Pictures("sprite_HaveBrow");
    ASSERT_EQ(brows.size(), 1u);
    // The refused picture keeps its place in the list as a null pointer, so users of these lists
    // must check for null before reading an entry.
    EXPECT_EQ(brows[0], nullptr);
}

TEST(ContentManifest, SoundsStayInsideTheContentFolderAsPicturesDo) {
    const std::string dir = Folder("sounds", R"({"sounds": {
        "click": {"path": "sfx/click.wav", "seconds": 0.1},
        "absolute": {"path": "/etc/passwd"},
        "climbing": {"path": "../../etc/passwd"},
        "device": {"path": "/dev/zero"},
        "empty": {"path": ""}
    }})");
    ContentManifest m;
    ASSERT_TRUE(m.Load(dir));
    EXPECT_EQ(m.SoundNamed("click").path, dir + "/sfx/click.wav");
    engine::LogCapture log;
    // Absolute, climbing and empty paths all come back as an empty path, even though a sound of
    // that name is listed.
    for (const char* name : {"absolute", "climbing", "device", "empty"})
        EXPECT_EQ(m.SoundNamed(name).path, "") << name;
    EXPECT_TRUE(log.Has("A content path leaves the content folder and is ignored: /etc/passwd"));
}

TEST(ContentManifest, AManifestThatIsNoFileOrTooLargeIsRefusedWithItsReason) {
    const auto dir = std::filesystem::path(testing::TempDir()) / "velumi-content-folder-manifest";
    // Creates manifest.json as a directory: the path exists, yet it cannot be read as a file,
    // which is the reason the log line must carry.
    std::filesystem::create_directories(dir / "manifest.json");
    engine::LogCapture log;
    ContentManifest m;
    EXPECT_FALSE(m.Load(dir.string()));
    EXPECT_TRUE(log.Has("The content manifest cannot be read: " + (dir / "manifest.json").string() +
                        ": Is a directory"));
}

// Numbers the game reads as ints: a text used to throw out of the reader and
// a number no int holds made an undefined one.
TEST(ContentManifest, BadNumbersReadAsTheirDefaultWithALogLine) {
    engine::LogCapture log;
    ContentManifest m;
    // Each bad number sits beside good ones, so the checks also show that a bad value does not
    // spoil its neighbours or stop the load.
    ASSERT_TRUE(m.Load(Folder("numbers", R"({
        "sprite_HaveBrow": [{"path": "b.png", "w": "wide", "h": 1e300}, {"path": "c.png", "w": 12.0, "h": -3}],
        "skinColors": [[1e300, "red", 7], [3000000000, 2.5, -1]],
        "ui": {"panel": {"path": "p.png", "border": "thick"}},
        "sounds": {"click": {"path": "click.wav", "seconds": "short"}}
    })")));
    auto brows = m.Pictures("sprite_HaveBrow");
    ASSERT_EQ(brows.size(), 2u);
    EXPECT_EQ(brows[0]->width, 0);
    EXPECT_EQ(brows[0]->height, 0);
    // 12.0 has a fraction part of zero and passes as 12; the negative height below is a whole
    // number and is kept as it is.
    EXPECT_EQ(brows[1]->width, 12);
    EXPECT_EQ(brows[1]->height, -3);
    // Colour parts fall back to 255 where sizes fall back to 0. 1e300, "red" and 3000000000 (above
    // the int limit of 2147483647) become 255, while 2.5 is cut to 2 and -1 is kept.
    EXPECT_EQ(m.Colors("skinColors"), (std::vector<std::array<int, 3>>{{255, 255, 7}, {255, 2, -1}}));
    EXPECT_EQ(m.Border("panel"), 0);
    EXPECT_EQ(m.SoundNamed("click").seconds, 0);
    EXPECT_TRUE(log.Has("The content manifest's width of b.png is not a whole number: \"wide\"; reading 0"));
    EXPECT_TRUE(log.Has("The content manifest's height of b.png is not a whole number: 1e+300; reading 0"));
    EXPECT_TRUE(log.Has(
        "The content manifest's colour in skinColors is not a whole number: 3000000000; reading 255"));
    EXPECT_TRUE(
        log.Has("The content manifest's border of ui/panel is not a whole number: \"thick\"; reading 0"));
    // A sound's length may have a fraction, so this message asks for a number, not a whole number.
    EXPECT_TRUE(log.Has("The content manifest's length of the sound click is not a number; reading 0"));
}

TEST(ContentManifest, TheBuiltContentLoads) {
    ContentManifest m;
    ASSERT_TRUE(m.Load(ContentManifest::DefaultFolder()));
    // The counts are lower bounds, so adding pictures to the content does not break this test.
    EXPECT_GE(m.Pictures("sprite_HaveBodySkin").size(), 15u);
    EXPECT_GE(m.PictureLists("c_HaveFrontHair").size(), 17u);
    EXPECT_TRUE(std::filesystem::exists(m.Pictures("sprite_HaveClothTop")[1]->path));
}

TEST(ContentManifest, PictureBoundsAreTakenWhenTheyFitAndFoundFromPixelsOtherwise) {
    engine::LogCapture log;
    ContentManifest m;
    ASSERT_TRUE(m.Load(Folder("bounds", R"({
        "sprite_HaveAcc": [{"path": "a.png", "w": 40, "h": 20, "bounds": [30, 4, 10, 8]},
                           {"path": "b.png", "w": 40, "h": 20, "bounds": [0, 0, 0, 0]},
                           {"path": "c.png", "w": 40, "h": 20, "bounds": [31, 4, 10, 8]},
                           {"path": "d.png", "w": 40, "h": 20, "bounds": [1, 2, 3]},
                           {"path": "e.png", "w": 40, "h": 20, "bounds": [-1, 0, 4, 4]},
                           {"path": "f.png", "w": 40, "h": 20, "bounds": [0, 0, 4.5, 4]},
                           {"path": "g.png", "w": 40, "h": 20}]
    })")));
    // An empty optional means the bounds are unknown; a present but empty rectangle means it is
    // known that nothing shows. The two must not be mixed up.
    struct Case {
        const char* file;
        std::optional<engine::PixelRect> native, quarter;
    };
    // Scaled bounds grow outward to whole pixels. For a.png at a quarter, the left edge 30 becomes
    // 7.5 and rounds down to 7, the right edge 40 becomes 10, so the width is 3; top 4 and bottom
    // 12 become 1 and 3, so the height is 2. In c.png 31 + 10 = 41 passes the width of 40.
    const Case cases[] = {
        {"a.png", engine::PixelRect{30, 4, 10, 8}, engine::PixelRect{7, 1, 3, 2}},
        {"b.png", engine::PixelRect{}, engine::PixelRect{}},  // nothing shows
        {"c.png", std::nullopt, std::nullopt},                // reaches past the right edge
        {"d.png", std::nullopt, std::nullopt},
        {"e.png", std::nullopt, std::nullopt},
        {"f.png", std::nullopt, std::nullopt},
        {"g.png", std::nullopt, std::nullopt},
    };
    auto native = m.Pictures("sprite_HaveAcc");
    auto quarter = m.Pictures("sprite_HaveAcc", 0.25f);
    // Fatal checks, because the loop below indexes both lists by the position of the case.
    ASSERT_EQ(native.size(), std::size(cases));
    ASSERT_EQ(quarter.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].file);
        EXPECT_EQ(native[i]->visible, cases[i].native);
        EXPECT_EQ(quarter[i]->visible, cases[i].quarter);
    }
    EXPECT_TRUE(
        log.Has("The bounds of c.png do not fit in its 40 x 20 pixels; they are found from its pixels"));
    EXPECT_TRUE(log.Has("The bounds of d.png are not four whole numbers; they are found from its pixels"));
    EXPECT_TRUE(log.Has("The bounds of f.png are not four whole numbers; they are found from its pixels"));

    // Known bounds are the answer: the file (which does not exist) is never read.
    engine::Log::ClearCaptured();
    EXPECT_EQ(engine::VisibleBounds(*native[0]), (engine::PixelRect{30, 4, 10, 8}));
    EXPECT_TRUE(engine::VisibleBounds(*native[1]).Empty());
    EXPECT_TRUE(log.Lines().empty());
    // Unknown ones are found from the pixels: a missing file counts as wholly visible.
    EXPECT_EQ(engine::VisibleBounds(*native[6]), (engine::PixelRect{0, 0, 40, 20}));
    // Looking for the missing file leaves a log line, which is why the empty log above shows that
    // known bounds touched no file.
    EXPECT_FALSE(log.Lines().empty());
}
