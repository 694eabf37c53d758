/*
 * Checks the software drawing of a capture. Capture::Snapshot turns a camera's view into a list of
 * sources and draws, and CaptureRaster turns that list into pixels, in bands or in one pass, with
 * or without alpha. Board supplies a crowded scene for the tests that compare two ways of drawing
 * the same view; the other tests use small pictures or fill in a snapshot by hand, so that each
 * expected byte or log line can be worked out. Comparisons are exact where both sides share the
 * arithmetic and have a tolerance where they do not.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Capture.h"
#include "engine/CaptureRaster.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "engine/PngEncoder.h"
#include "engine/Renderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Noise with every alpha from clear to solid: a texel sampled one off shows.
SpriteRef Noise(const std::string& name, int w, int h, bool opaque) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    // Seeded from the size, so a picture of a given size has the same texels on every run.
    std::mt19937 rng(static_cast<unsigned>(w * 131 + h));
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(rng());
    // The alpha is the fourth byte of each texel, hence the start at 3.
    if (opaque)
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return Sprite::FromPixels(name, w, h, std::move(px));
}

// Four flat quarters, one of them half clear: filtering shows only along
// their borders.
SpriteRef Quarters(const std::string& name, int w, int h, bool opaque) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    std::mt19937 rng(static_cast<unsigned>(w * 131 + h));
    uint8_t colours[4][4];
    for (auto& c : colours) {
        for (int i = 0; i < 3; ++i) c[i] = static_cast<uint8_t>(rng());
        c[3] = 255;
    }
    // The last colour fills the quarter with the highest x and y, so a picture that is not opaque
    // still has three solid quarters.
    if (!opaque) colours[3][3] = 128;
    // y * 2 / h is 0 in the first half of the rows and 1 in the second, and x likewise: in a 64 x
    // 64 picture, texel (40, 10) gives 0 * 2 + 1, the second colour.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            std::copy_n(colours[(y * 2 / h) * 2 + x * 2 / w], 4, &px[(static_cast<size_t>(y) * w + x) * 4]);
    return Sprite::FromPixels(name, w, h, std::move(px));
}

// The size is that of the box on the board, whatever the number of texels, so the picture is
// stretched to it. The position is relative to the parent, and the object is returned so that the
// caller can turn, mirror or tint it.
Object* Put(const std::string& name, Object* parent, SpriteRef sprite, Vec3 at, Vec2 size) {
    Object* o = Object::Create(name, parent);
    o->localPosition = at;
    o->size = size;
    o->AddComponent<Picture>()->sprite = std::move(sprite);
    return o;
}

// A board of everything a capture draws: a stretched background, pictures
// mirrored both ways (some solid, over others), turned, tinted, faded by a
// group, cut by a mask, a text,
// at sizes that never meet the pixel grid and across the band joins.
struct Board {
    // Declared first so that it exists when the constructor starts making objects. The background
    // is made first and drawn first, right after the clear; LayersDrawnAsOneGiveTheLayers relies
    // on that when it drops the first two draws.
    World world;
    Camera* camera = nullptr;

    explicit Board(bool flat = false) {
        // Flat quarters of many texels, or noise of few.
        auto Noise = [flat](const std::string& name, int w, int h, bool opaque) {
            // The lambda takes the function's name, so the calls below read the same for both
            // kinds of art; ::Noise is needed to reach the function itself. Four times the texels
            // each way turns 37 x 23 into 148 x 92 and leaves few texels near a border.
            return flat ? Quarters(name, w * 4, h * 4, opaque) : ::Noise(name, w, h, opaque);
        };
        camera = Object::Create("Camera")->AddComponent<Camera>();
        camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
        Put("background", nullptr, Noise("bg", 37, 23, true), {0, 0, 0}, {720, 1280});
        Object* mirrored = Put("mirrored", nullptr, Noise("m", 51, 40, false), {-150, 300, 0}, {203, 161});
        mirrored->localScale = {-1, 1, 1};
        Object* upside =
            Put("upside down", nullptr, Noise("u", 33, 47, false), {170, 250, 0}, {130.3f, 187.7f});
        upside->localScale = {1, -1, 1};
        // Solid art mirrored each way over part of the two above: it hides them there.
        Object* solidMirrored =
            Put("solid mirrored", nullptr, Noise("sm", 29, 17, true), {-120, 280, 0}, {150, 110});
        solidMirrored->localScale = {-1, 1, 1};
        Object* solidUpside =
            Put("solid upside", nullptr, Noise("su", 19, 23, true), {200, 230, 0}, {90, 130});
        solidUpside->localScale = {1, -1, 1};
        Object* turned = Put("turned", nullptr, Noise("t", 64, 64, false), {0, -100, 0}, {300, 220});
        turned->localEulerAngles.z = 33;
        Object* turnedMirror =
            Put("turned mirror", nullptr, Noise("tm", 20, 30, true), {-200, -400, 0}, {150, 90});
        turnedMirror->localEulerAngles.z = -71;
        // One negative factor on top of the turn, with unequal scales, so neither a plain rotation
        // nor an upright flip describes this draw.
        turnedMirror->localScale = {-1.3f, 0.8f, 1};
        Object* tinted = Put("tinted", nullptr, Noise("ti", 16, 16, false), {220, -300, 0}, {97, 97});
        tinted->GetComponent<Picture>()->color = {0.5f, 0.8f, 0.3f, 0.7f};
        Object* group = Object::Create("faded");
        // The picture in the group is opaque, so its whole fading comes from the parent's alpha:
        // it must be blended although its texels are solid.
        group->AddComponent<CanvasGroup>()->alpha = 0.45f;
        Put("in group", group, Noise("g", 24, 9, true), {0, 500, 0}, {640, 61});
        Object* mask = Object::Create("mask");
        mask->localPosition = {-60, 80, 0};
        mask->size = {251, 173};
        mask->AddComponent<RectMask>();
        // Wider than the mask on both axes: before the turn it spans -170 to 230 across and -170
        // to 130 up, against the mask's 125.5 and 86.5 either way. The turned edges and the mask's
        // upright ones then cut each other at an angle.
        Object* cut = Put("cut", mask, Noise("c", 40, 40, false), {30, -20, 0}, {400, 300});
        cut->localEulerAngles.z = 12;
        // Spans -195 to -5 across and -6.5 to 126.5 up, so the mask cuts two of its sides and
        // leaves the other two whole.
        Put("cut upright", mask, Noise("cu", 13, 11, true), {-100, 60, 0}, {190, 133});
        Object* label = Object::Create("label");
        label->localPosition = {0, -560, 0};
        label->size = {600, 80};
        auto* text = label->AddComponent<TextLabel>();
        text->text = "Best friends 안녕";
        text->fontSize = 40;
    }
};

TEST(CaptureRaster, BandsGiveExactlyThePictureOfOnePass) {
    Board board;
    for (auto [w, h] : {std::pair{1440, 2560}, {1001, 1777}, {37, 65}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // One snapshot serves both drawings, so a difference can come only from the splitting into
        // bands, and a single differing byte fails the test.
        CaptureSnapshot shot = Capture::Snapshot(*board.camera, w, h);
        ASSERT_FALSE(shot.Empty());
        CaptureImage banded = CaptureRaster::Draw(shot);
        CaptureImage onePass = CaptureRaster::DrawOnePass(shot);
        ASSERT_EQ(banded.width, w);
        ASSERT_EQ(banded.height, h);
        EXPECT_TRUE(banded.rgb == onePass.rgb);
    }
}

// The snapshot holds what the renderer draws: against SDL's own software
// renderer, on art of flat colours, the picture differs only along edges,
// where the two filter and round differently.
TEST(CaptureRaster, ThePictureIsWhatTheRendererDraws) {
    Board board(true);
    const int w = 1440, h = 2560;
    CaptureImage ours = CaptureRaster::Draw(Capture::Snapshot(*board.camera, w, h));
    auto sdl = Renderer::CreateOffscreen(w, h);
    CaptureImage theirs = sdl->CaptureCamera(board.world, *board.camera, w, h);
    ASSERT_EQ(ours.rgb.size(), theirs.rgb.size());
    size_t off = 0;
    for (size_t i = 0; i < ours.rgb.size(); i += 3) {
        int d = 0;
        // A pixel is judged by its worst channel. Differences up to 2 pass as rounding; of the
        // 3,686,400 pixels fewer than 1.5 %, about 55,000, may exceed that.
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(ours.rgb[i + c] - theirs.rgb[i + c]));
        if (d > 2) ++off;
    }
    EXPECT_LT(static_cast<double>(off) / (w * h), 0.015) << off << " pixels differ";
}

TEST(CaptureRaster, BadSourcesAreLeftOutAndLogged) {
    LogCapture log;
    CaptureSnapshot shot;
    shot.width = 40;
    shot.height = 30;
    CaptureSnapshot::Source missing;
    missing.path = "/nonexistent/picture.png";
    CaptureSnapshot::Source shortPixels;
    shortPixels.width = 4;
    shortPixels.height = 4;
    // Ten bytes where 4 x 4 texels of four bytes need 64.
    shortPixels.rgba = std::make_shared<std::vector<uint8_t>>(10, 255);
    shot.sources = {missing, shortPixels};
    CaptureSnapshot::Draw clear;
    clear.clear = true;
    clear.r = 10;
    clear.g = 20;
    clear.b = 30;
    shot.draws.push_back(clear);
    // Sources 0 and 1 are the two bad ones; 7 and -1 lie outside the list.
    for (int source : {0, 1, 7, -1}) {
        CaptureSnapshot::Draw d;
        d.source = source;
        // The centre goes to (20, 15), the middle of the 40 x 30 picture, and the half size of 10
        // makes each draw cover x 10 to 30 and y 5 to 25. Any that was drawn after all would
        // disturb the clear colour there.
        d.toScreen = {1, 0, 0, -1, 20, 15};
        d.half = {10, 10};
        shot.draws.push_back(d);
    }
    CaptureImage image = CaptureRaster::Draw(shot);
    ASSERT_EQ(image.rgb.size(), 40u * 30 * 3);
    for (size_t i = 0; i < image.rgb.size(); i += 3) {
        ASSERT_EQ(image.rgb[i], 10);
        ASSERT_EQ(image.rgb[i + 1], 20);
        ASSERT_EQ(image.rgb[i + 2], 30);
    }
    EXPECT_TRUE(
        log.Has("Picture /nonexistent/picture.png is left out of the capture: it cannot be read: "
                "No such file or directory"));
    // A snapshot with no size gives an empty image.
    EXPECT_TRUE(CaptureRaster::Draw(CaptureSnapshot{}).Empty());
}

// A picture file the screen shows is drawn from the pixels the renderer
// decoded: a capture decodes nothing again, even once the file is gone.
// Where the screen shows only a thumbnail, the capture reads the file.
TEST(CaptureRaster, PicturesOnTheScreenAreNotDecodedAgain) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("velumi-raster-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    CaptureImage art{8, 8, std::vector<uint8_t>(8 * 8 * 3), {}};
    for (size_t i = 0; i < art.rgb.size(); i += 3) {
        art.rgb[i] = 250;
        art.rgb[i + 1] = 20;
        art.rgb[i + 2] = 90;
    }
    const std::string shown = (dir / "shown.png").string(), thumb = (dir / "thumb.png").string();
    ASSERT_TRUE(PngEncoder::Encode(art, shown));
    ASSERT_TRUE(PngEncoder::Encode(art, thumb));

    World world;
    auto renderer = Renderer::CreateOffscreen(world.ScreenWidth(), world.ScreenHeight());
    Camera* camera = Object::Create("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
    Put("shown", nullptr, Sprite::FromFile("shown", shown, 8, 8), {-100, 0, 0}, {100, 100});
    Object* small = Put("thumb", nullptr, Sprite::FromFile("thumb", thumb, 8, 8), {100, 0, 0}, {2, 2});
    small->GetComponent<Picture>()->thumbnail = true;
    // The frame has to come before the first snapshot: drawing it is what gives the renderer
    // decoded pixels for the shown file.
    renderer->DrawFrame(world);
    // Twice the screen gives 3 pixels a unit, so the large picture covers about 300 x 300 and the
    // small one about 6 x 6. The count of over 1000 below can therefore be reached only by the
    // large one.
    const int w = world.ScreenWidth() * 2, h = world.ScreenHeight() * 2;
    const CaptureImage before = CaptureRaster::Draw(Capture::Snapshot(*camera, w, h));
    size_t red = 0;
    for (size_t i = 0; i < before.rgb.size(); i += 3) red += before.rgb[i] == 250;
    EXPECT_GT(red, 1000u);
    // From here on the large picture can come only from memory, while the small one's file is
    // still there to be read.
    std::filesystem::remove(shown);

    LogCapture log;
    CaptureSnapshot shot = Capture::Snapshot(*camera, w, h);
    int decoded = 0, files = 0;
    for (const auto& source : shot.sources) {
        decoded += source.decoded != nullptr;
        files += !source.decoded && !source.path.empty();
    }
    EXPECT_EQ(decoded, 1);
    EXPECT_EQ(files, 1);
    // Equal to the drawing made while both files existed, so neither picture was lost or changed.
    EXPECT_TRUE(CaptureRaster::Draw(shot).rgb == before.rgb);
    EXPECT_FALSE(log.Has("is left out of the capture"));
    std::filesystem::remove(thumb);
    // The same snapshot is drawn again: the small file is opened when the snapshot is drawn, not
    // when it is taken, so its removal shows only now.
    CaptureRaster::Draw(shot);
    EXPECT_TRUE(log.Has("Picture " + thumb +
                        " is left out of the capture: it cannot be read: No such file or directory"));
    std::filesystem::remove_all(dir);
}

// Texels drawn one to one keep their alpha and their colour (to the rounding
// of a colour taken through its alpha), clear ones stay all 0,
// and a faded draw fades the alpha.
TEST(CaptureRaster, AlphaIsKeptOverAClearPicture) {
    CaptureSnapshot shot;
    shot.width = 4;
    shot.height = 1;
    const std::vector<uint8_t> texels = {200, 10, 30, 255, 100, 200, 50, 128, 7, 8, 9, 0, 255, 255, 255, 1};
    shot.sources.push_back({4, 1, std::make_shared<std::vector<uint8_t>>(texels), {}, {}});
    CaptureSnapshot::Draw d;
    d.source = 0;
    // Centre (2, 0.5) and half size (2, 0.5) lay the four texels exactly on the four pixels, so no
    // filtering mixes neighbours.
    d.toScreen = {1, 0, 0, -1, 2, 0.5f};
    d.half = {2, 0.5f};
    shot.draws.push_back(d);
    CaptureRaster::Rgba straight = CaptureRaster::DrawRgba(shot);
    CaptureRaster::Rgba premultiplied = CaptureRaster::DrawRgba(shot, CaptureRaster::Alpha::Premultiplied);
    ASSERT_EQ(straight.rgba.size(), 16u);
    ASSERT_EQ(premultiplied.rgba.size(), 16u);
    // The second texel's 200 at alpha 128 is stored as 200 * 128 / 255 = 100, and taken back as
    // 100 * 255 / 128 = 199.
    const std::vector<uint8_t> expectStraight = {200, 10, 30, 255, 100, 199, 50,  128,
                                                 0,   0,  0,  0,   255, 255, 255, 1};
    const std::vector<uint8_t> expectPremultiplied = {200, 10, 30, 255, 50, 100, 25, 128,
                                                      0,   0,  0,  0,   1,  1,   1,  1};
    EXPECT_EQ(straight.rgba, expectStraight);
    EXPECT_EQ(premultiplied.rgba, expectPremultiplied);

    shot.draws[0].a = 128;
    straight = CaptureRaster::DrawRgba(shot);
    // The second texel's alpha becomes 128 * 128 / 255 = 64. Its blue of 50 is held as 13 and
    // comes back as 52, so the fainter a texel is, the coarser its colour gets. The last texel's
    // alpha of 1 halves to 0.502 and rounds back to 1.
    const std::vector<uint8_t> expectFaded = {199, 10, 30, 128, 100, 199, 52,  64,
                                              0,   0,  0,  0,   255, 255, 255, 1};
    EXPECT_EQ(straight.rgba, expectFaded);
    EXPECT_TRUE(CaptureRaster::DrawRgba(CaptureSnapshot{}).Empty());
}

// Layers drawn into one picture and that laid over a background give the
// layers drawn over the background, up to a step of rounding a layer.
TEST(CaptureRaster, LayersDrawnAsOneGiveTheLayers) {
    Board board;
    const int w = 1001, h = 1777;
    CaptureSnapshot shot = Capture::Snapshot(*board.camera, w, h);
    // Makes sure that something is left once the first two draws are taken out.
    ASSERT_GT(shot.draws.size(), 3u);
    ASSERT_TRUE(shot.draws[0].clear);
    shot.draws.erase(shot.draws.begin(), shot.draws.begin() + 2);  // the clear and the opaque background
    const uint8_t under[3] = {40, 170, 90};
    // Premultiplied, so that the layers can be laid over the background below without multiplying
    // their colour by the alpha again.
    CaptureRaster::Rgba layers = CaptureRaster::DrawRgba(shot, CaptureRaster::Alpha::Premultiplied);
    CaptureSnapshot::Draw clear;
    clear.clear = true;
    clear.r = under[0];
    clear.g = under[1];
    clear.b = under[2];
    shot.draws.insert(shot.draws.begin(), clear);
    CaptureImage direct = CaptureRaster::Draw(shot);
    ASSERT_EQ(layers.rgba.size(), static_cast<size_t>(w) * h * 4);
    ASSERT_EQ(direct.rgb.size(), static_cast<size_t>(w) * h * 3);
    int worst = 0;
    size_t shown = 0;
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        const uint8_t* l = &layers.rgba[i * 4];
        shown += l[3] > 0;
        for (int c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest: 170 under an alpha of 128 leaves (21590 + 127) /
            // 255 = 85. The limit of 255 catches a sum that rounding pushes past white.
            const int over = std::min(255, l[c] + (under[c] * (255 - l[3]) + 127) / 255);
            worst = std::max(worst, std::abs(over - direct.rgb[i * 3 + c]));
        }
    }
    // At least a twentieth of the picture must be covered, or the comparison would say little
    // about the layers.
    EXPECT_GT(shown, static_cast<size_t>(w) * h / 20);
    EXPECT_LE(worst, 3);
}

}  // namespace
