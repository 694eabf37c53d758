/*
 * Follows pictures from file to screen: scaling pixels down, decoding them directly or on workers,
 * and keeping them in a renderer's cache. The loader tests submit tickets, wait and take the
 * results back. The cache tests write red and blue files, show them in a small world and read
 * single pixels or whole frames. A picture loaded later needs three steps there: a draw that asks
 * for it, FinishPictures to wait for it, and another draw that shows it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Files.h"
#include "engine/Picture.h"
#include "engine/PictureGroup.h"
#include "engine/PictureLoader.h"
#include "engine/PngEncoder.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "support/GradientPicture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Rgb = std::array<int, 3>;

// An opaque picture file: the left half red, the right half blue.
std::string WritePicture(const fs::path& dir, const std::string& name, int w, int h) {
    CaptureImage image;
    image.width = w;
    image.height = h;
    // The resize fills with zeros, so green, which the loop does not write, stays 0 everywhere.
    image.rgb.resize(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows follow each other without padding, three bytes a pixel: in a picture 8 wide,
            // pixel (4, 1) starts at (1 * 8 + 4) * 3 = 36.
            uint8_t* p = &image.rgb[(static_cast<size_t>(y) * w + x) * 3];
            p[0] = x < w / 2 ? 255 : 0;
            p[2] = x < w / 2 ? 0 : 255;
        }
    const std::string path = (dir / name).string();
    EXPECT_TRUE(Files::WriteFile(path, PngEncoder::EncodeToMemory(image)));
    return path;
}

TEST(ScaleDown, AveragesEachBoxWeightedByAlpha) {
    // One scaling job: sw by sh source pixels go into w by h, row by row, each packed as
    // 0xAARRGGBB.
    struct Case {
        const char* name;
        std::vector<uint32_t> source;
        int sw, sh, w, h;
        std::vector<uint32_t> expected;
    };
    const uint32_t red = 0xffff0000, white = 0xffffffff, black = 0xff000000, clear = 0x00000000;
    // In "edge" the alpha is 255 / 2, rounded up to 0x80, while the clear pixel has no weight in
    // the colour. In "uneven" the first box holds one white pixel and the second a white and a
    // black one, giving 0x80 grey. "all clear" has a total weight of zero, which must not end in a
    // division by it.
    const std::vector<Case> cases = {
        // A see-through neighbour halves the alpha but does not darken the colour.
        {"edge", {red, clear}, 2, 1, 1, 1, {0x80ff0000}},
        {"even", std::vector<uint32_t>(16, 0xff336699), 4, 4, 2, 2, std::vector<uint32_t>(4, 0xff336699)},
        // Three into two: every source pixel counts in exactly one box.
        {"uneven", {white, white, black}, 3, 1, 2, 1, {white, 0xff808080}},
        {"all clear", std::vector<uint32_t>(6, clear), 3, 2, 1, 1, {clear}},
        {"column", {red, black, red, black}, 1, 4, 1, 2, {0xff800000, 0xff800000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleDown(c.source.data(), c.sw, c.sh, c.w, c.h), c.expected) << c.name;
    }
}

TEST(PictureLoader, DecodesAFileWholeOrSmallerButNeverLarger) {
    const fs::path dir = fs::path(testing::TempDir()) / ("velumi-loader-" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto sprite = Sprite::FromFile("p", WritePicture(dir, "p.png", 8, 4), 8, 4);
    struct Case {
        int askW, askH, w, h;
    };
    // Asking for 0 by 0 means the full size. Each side is limited by itself, so the shape is not
    // kept: 6 by 16 asked of an 8 by 4 picture gives 6 by 4.
    for (const Case& c : {Case{0, 0, 8, 4}, Case{4, 2, 4, 2}, Case{16, 16, 8, 4}, Case{6, 16, 6, 4}}) {
        auto p = PictureLoader::Decode(*sprite, c.askW, c.askH);
        ASSERT_TRUE(p->Ok()) << p->error;
        EXPECT_EQ(p->width, c.w) << c.askW << "x" << c.askH;
        EXPECT_EQ(p->height, c.h) << c.askW << "x" << c.askH;
        EXPECT_TRUE(p->opaque);
        EXPECT_FALSE(p->solid);
        // The first pixel is in the red half and the last in the blue one at each of these sizes,
        // so a swapped channel or mirrored row would show.
        EXPECT_EQ(p->argb.front(), 0xffff0000u);
        EXPECT_EQ(p->argb.back(), 0xff0000ffu);
    }
    auto missing = PictureLoader::Decode(*Sprite::FromFile("m", (dir / "none.png").string(), 8, 8));
    EXPECT_FALSE(missing->Ok());
    EXPECT_TRUE(missing->missing);
    // The four numbers after the size are alpha, red, green and blue: 10, 20, 30, 40 pack to
    // 0x0a141e28. An alpha of 10 is why the picture is not opaque.
    auto solid = PictureLoader::Decode(*Sprite::Solid("s", 3, 3, 10, 20, 30, 40));
    EXPECT_TRUE(solid->solid);
    EXPECT_EQ(solid->solidColour, 0x0a141e28u);
    EXPECT_FALSE(solid->opaque);
    fs::remove_all(dir);
}

TEST(PictureLoader, EveryRequestComesBackOnceWithItsTicketAndAGoneLoaderLeavesNothingBusy) {
    std::vector<SpriteRef> sprites;
    // Widths run from 16 to 39, all different, so a result's width tells which sprite it was made
    // from.
    for (int i = 0; i < 24; ++i) sprites.push_back(Sprite::Solid("s" + std::to_string(i), 16 + i, 16));
    {
        PictureLoader loader;
        for (int i = 0; i < 24; ++i)
            loader.Submit(static_cast<uint64_t>(100 + i), sprites[static_cast<size_t>(i)]);
        EXPECT_TRUE(PictureLoader::Busy());
        PictureLoader::WaitIdle();
        // Take hands out no more than the number asked for and keeps the rest: 5 now, the other 19
        // in the next call.
        std::vector<PictureLoader::Done> first = loader.Take(5);
        EXPECT_EQ(first.size(), 5u);
        std::vector<PictureLoader::Done> rest = loader.Take(100);
        rest.insert(rest.end(), first.begin(), first.end());
        ASSERT_EQ(rest.size(), 24u);
        std::vector<bool> seen(24);
        for (const auto& d : rest) {
            // Results are matched by ticket, not by position, so the order in which workers finish
            // does not matter. A ticket below 100 would wrap round to a huge index and fail the
            // range check before seen is read.
            const size_t i = static_cast<size_t>(d.ticket - 100);
            ASSERT_LT(i, seen.size());
            EXPECT_FALSE(seen[i]);
            seen[i] = true;
            EXPECT_EQ(d.picture->width, 16 + static_cast<int>(i));
        }
        EXPECT_FALSE(PictureLoader::Busy());
        EXPECT_GE(PictureLoader::WorkerCount(), 1);
    }
    {
        // Goes out of scope with its results untaken and perhaps work still queued; the wait below
        // must return all the same. The sprites are declared outside, so they outlive both
        // loaders.
        PictureLoader leaving;
        for (int i = 0; i < 24; ++i)
            leaving.Submit(static_cast<uint64_t>(i), sprites[static_cast<size_t>(i)]);
    }
    PictureLoader::WaitIdle();
    EXPECT_FALSE(PictureLoader::Busy());
}

// A 100x100 screen, one world unit a pixel, over black.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::SetScreenSize(100, 100);
        dir = fs::path(testing::TempDir()) / ("velumi-cache-" + std::to_string(getpid()));
        fs::create_directories(dir);
        camera = Object::Create("Camera")->AddComponent<Camera>();
        // Half the view's height, so 100 units fill 100 pixels and the world's origin falls on
        // pixel (50, 50).
        camera->orthographicSize = 50;
        camera->backgroundColor = Color::Black();
        renderer = Renderer::CreateOffscreen(100, 100);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override {
        // The renderer goes before the files it was given and before the screen size is reset.
        renderer.reset();
        fs::remove_all(dir);
        Device::Reset();
    }

    // Writes a 64 by 64 file and shows it at the given size, one unit a pixel. The file's name is
    // also the object's and the sprite's, so tests use different names for pictures that must be
    // cached apart.
    Picture* Shown(const std::string& file, Vec2 at, Vec2 size, Picture::Load load,
                   Object* parent = nullptr) {
        Object* o = Object::Create(file, parent);
        o->localPosition = {at.x, at.y, 0};
        o->size = size;
        auto* p = o->AddComponent<Picture>();
        p->sprite = Sprite::FromFile(file, WritePicture(dir, file, 64, 64), 64, 64);
        p->load = load;
        return p;
    }

    CaptureImage Draw() {
        renderer->DrawFrame(world);
        return renderer->ReadOutput();
    }

    // Row 0 is the top of the screen, so a world point {x, y} is found at pixel (50 + x, 50 - y).
    static Rgb At(const CaptureImage& img, int x, int y) {
        size_t i = (static_cast<size_t>(y) * img.width + x) * 3;
        return {img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]};
    }

    fs::path dir;
    World world;
    Camera* camera = nullptr;
    std::unique_ptr<Renderer> renderer;
};

// Also the camera's background, so black at a pixel means that nothing was drawn there.
const Rgb kBlack{0, 0, 0};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};

TEST_F(PictureCacheTest, APictureLoadedLaterShowsWhenItComesAndThenAsOneLoadedAtOnce) {
    Picture* later = Shown("later.png", {-25, 0}, {40, 40}, Picture::Load::Later);
    Picture* now = Shown("now.png", {25, 0}, {40, 40}, Picture::Load::Now);
    CaptureImage first = Draw();
    // The picture spans pixels 55 to 95 with its colours meeting at 75, so ten to the left of that
    // is red.
    EXPECT_EQ(At(first, 75 - 10, 50), kRed) << "the picture loaded now is there in its first frame";
    EXPECT_EQ(At(first, 25 - 10, 50), kBlack) << "the one loaded later draws nothing yet";
    EXPECT_EQ(renderer->PicturesPending(), 1u);
    renderer->FinishPictures();
    // The finished picture is taken up by a draw; without one the output would still be the
    // earlier frame.
    CaptureImage arrived = Draw();
    EXPECT_EQ(renderer->PicturesPending(), 0u);
    EXPECT_EQ(At(arrived, 25 - 10, 50), kRed);
    EXPECT_EQ(At(arrived, 25 + 10, 50), kBlue);
    // Pixel for pixel what the same picture loaded at once draws.
    now->GetObject()->SetActive(false);
    later->load = Picture::Load::Now;
    // A new renderer has an empty cache, so it must load the picture itself, and at once now that
    // load is Now.
    auto fresh = Renderer::CreateOffscreen(100, 100);
    fresh->DrawFrame(world);
    EXPECT_EQ(fresh->ReadOutput().rgb, Draw().rgb);
}

TEST_F(PictureCacheTest, APictureOfTheScreenHasEveryPictureEvenThoseStillToCome) {
    Shown("later.png", {0, 0}, {40, 40}, Picture::Load::Later);
    Draw();
    CaptureImage shot = renderer->CaptureFrame(world);
    EXPECT_EQ(At(shot, 40, 50), kRed);
    EXPECT_EQ(At(shot, 60, 50), kBlue);
    // And so does a capture drawn off the main thread.
    Shown("later too.png", {30, 30}, {10, 10}, Picture::Load::Later);
    // The snapshot is checked by what it lists, not by its pixels: both pictures must be among its
    // sources, named by file.
    CaptureSnapshot snapshot = renderer->Snapshot(world, *camera, 100, 100);
    ASSERT_EQ(snapshot.sources.size(), 2u);
    for (const auto& source : snapshot.sources) EXPECT_NE(source.path.find("later"), std::string::npos);
}

TEST_F(PictureCacheTest, AThumbnailIsMadeOnceAtTheSizeItIsDrawn) {
    Picture* p = Shown("thumb.png", {0, 0}, {16, 16}, Picture::Load::Later);
    p->thumbnail = true;
    Draw();
    renderer->FinishPictures();
    CaptureImage img = Draw();
    // Four bytes a pixel at the drawn size: 16 * 16 * 4 = 1024, where the full picture would take
    // 64 * 64 * 4 = 16384.
    EXPECT_EQ(renderer->CachedPictureBytes(), 16u * 16u * 4u);
    EXPECT_EQ(At(img, 44, 50), kRed);
    EXPECT_EQ(At(img, 55, 50), kBlue);
    EXPECT_FALSE(renderer->DrawFrame(world)) << "made once: the next frame is the same";
    // Turned, it is drawn from the full picture.
    p->GetObject()->localEulerAngles = {0, 0, 30};
    p->load = Picture::Load::Now;
    Draw();
    // The thumbnail stays in the cache beside the full picture, so both sizes are counted.
    EXPECT_EQ(renderer->CachedPictureCount(), 2u);
    EXPECT_EQ(renderer->CachedPictureBytes(), (16u * 16u + 64u * 64u) * 4u);
}

// A small lens in a big button: the workers stretch it to the button's pixels,
// as drawing it there would, and the frame only copies it.
TEST_F(PictureCacheTest, AThumbnailShownLargerIsStretchedOnTheWorkersAsADrawStretchesIt) {
    struct Case {
        const char* name;
        bool fromFile;
        Vec2 at, size;
        Color tint;
    };
    // Positions and sizes are fractions of a pixel, so the edges are blended, and the second case
    // adds alpha and a tint. That is where two ways of stretching would most likely differ.
    const Case cases[] = {
        {"file", true, {0.4f, -0.3f}, {30.5f, 22.5f}, {1, 1, 1, 1}},
        {"see-through, tinted", false, {-3.6f, 7.2f}, {27.3f, 21.6f}, {0.3f, 0.9f, 0.6f, 0.7f}},
    };
    for (const Case& c : cases) {
        // The 64 by 64 sprite made here is replaced before anything is drawn; only the object, its
        // place and its size are used.
        Picture* p = Shown("lens.png", c.at, c.size, Picture::Load::Later);
        p->sprite = c.fromFile ? Sprite::FromFile("lens", WritePicture(dir, "small.png", 8, 6), 8, 6)
                               : GradientPicture("lens", 9, 6);
        p->thumbnail = true;
        p->color = c.tint;
        // Each case gets its own renderer, so the counts checked below start from nothing.
        renderer = Renderer::CreateOffscreen(100, 100);
        Draw();
        renderer->FinishPictures();
        const CaptureImage img = Draw();
        Draw();
        EXPECT_EQ(renderer->PicturesDecodedHere(), 0u) << c.name;
        EXPECT_EQ(renderer->CachedPictureCount(), 1u) << c.name;
        EXPECT_EQ(renderer->ScaledCopyCount(), 0u) << c.name << ": drawn at its own size";
        // Pixel for pixel the picture stretched by the draw.
        p->thumbnail = false;
        p->load = Picture::Load::Now;
        auto stretched = Renderer::CreateOffscreen(100, 100);
        stretched->DrawFrame(world);
        EXPECT_EQ(stretched->ReadOutput().rgb, img.rgb) << c.name;
        Destroy(p->GetObject());
        // Lets the destroyed object go before the next case, whose frames must show its own
        // picture alone.
        world.Step();
    }
}

TEST_F(PictureCacheTest, PicturesNobodyDrewForAWhileAreLetGoAndComeBackWhenNeeded) {
    Picture* kept = Shown("kept.png", {-25, 0}, {40, 40}, Picture::Load::Now);
    Picture* left = Shown("left.png", {25, 0}, {40, 40}, Picture::Load::Later);
    Draw();
    renderer->FinishPictures();
    Draw();
    EXPECT_EQ(renderer->CachedPictureCount(), 2u);
    left->GetObject()->SetActive(false);
    // Runs 61 frames past the keeping time. The kept picture stays on screen throughout, and must
    // not age even though nothing in these frames changes.
    for (uint64_t i = 0; i < Renderer::kPictureKeepFrames + 61; ++i) renderer->DrawFrame(world);
    EXPECT_EQ(renderer->CachedPictureCount(), 1u);
    // Both files have the same size, so this shows that one picture is left but not which.
    EXPECT_EQ(renderer->CachedPictureBytes(), 64u * 64u * 4u);
    ASSERT_TRUE(kept->sprite);
    left->GetObject()->SetActive(true);
    // The picture was let go, so it is asked for anew and needs the wait and a further draw, as at
    // first.
    Draw();
    renderer->FinishPictures();
    CaptureImage back = Draw();
    EXPECT_EQ(At(back, 75 - 10, 50), kRed);
    EXPECT_EQ(renderer->CachedPictureCount(), 2u);
}

TEST_F(PictureCacheTest, AGroupShowsOnlyOnceAllItsPicturesHaveCome) {
    Object* group = Object::Create("group");
    group->AddComponent<PictureGroup>();
    Shown("body.png", {-20, 0}, {30, 30}, Picture::Load::Now, group);
    Picture* hair = Shown("hair.png", {20, 0}, {30, 30}, Picture::Load::Now, group);
    Picture* outside = Shown("outside.png", {0, 40}, {10, 10}, Picture::Load::Now);
    CaptureImage first = Draw();
    // The body spans pixels 15 to 45 and the hair 55 to 85, so 22 and 62 lie in their red halves.
    // Both are set to load at once, yet inside a group they wait for the workers.
    EXPECT_EQ(At(first, 22, 50), kBlack);
    EXPECT_EQ(At(first, 62, 50), kBlack);
    // The picture at y 40 covers rows 5 to 15 and columns 45 to 55, so (47, 10) is in its red
    // half.
    EXPECT_EQ(At(first, 47, 10), kRed) << "outside the group nothing waits";
    renderer->FinishPictures();
    CaptureImage whole = Draw();
    EXPECT_EQ(At(whole, 22, 50), kRed);
    EXPECT_EQ(At(whole, 62, 50), kRed);
    // A new picture in the group hides it again until that one has come too.
    hair->sprite = Sprite::FromFile("other", WritePicture(dir, "other.png", 32, 32), 32, 32);
    CaptureImage waiting = Draw();
    // The body is already loaded and still hidden, because the group is shown whole or not at all.
    EXPECT_EQ(At(waiting, 22, 50), kBlack);
    renderer->FinishPictures();
    EXPECT_EQ(At(Draw(), 62, 50), kRed);
    ASSERT_TRUE(outside->sprite);
}

}  // namespace
