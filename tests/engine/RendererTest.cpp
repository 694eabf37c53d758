#include <gtest/gtest.h>

#include "engine/Device.h"

#include <SDL.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/Files.h"
#include "engine/FontLibrary.h"
#include "engine/Log.h"
#include "engine/Picture.h"
#include "engine/PictureGroup.h"
#include "engine/PictureLoader.h"
#include "engine/PicturePreload.h"
#include "engine/PngEncoder.h"
#include "engine/Renderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "support/GradientPicture.h"
#include "support/ScopedEnv.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

using Rgb = std::array<int, 3>;

// One row of texels, the left half red and the right half blue.
std::vector<uint8_t> RedThenBlue(int texels) {
    std::vector<uint8_t> px(static_cast<size_t>(texels) * 4);
    for (int i = 0; i < texels; ++i) {
        px[i * 4] = i < texels / 2 ? 255 : 0;
        px[i * 4 + 2] = i < texels / 2 ? 0 : 255;
        px[i * 4 + 3] = 255;
    }
    return px;
}

// How the object is turned, and the colours then seen at screen x 15 and 85.
struct TurnCase {
    const char* name;
    Vec3 scale;
    Vec3 euler;
    Rgb left, right;
};

// A 100x100 screen with a camera that maps one world unit to one pixel, over black.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::SetScreenSize(100, 100);
        camera = Object::Create("Camera")->AddComponent<Camera>();
        camera->orthographicSize = 50;
        camera->backgroundColor = Color::Black();
        renderer = Renderer::CreateOffscreen(100, 100);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override { engine::Device::Reset(); }

    Object* Box(const char* name, Vec2 pos, Vec2 size, Color color, Object* parent = nullptr) {
        Object* o = Object::Create(name, parent);
        o->localPosition = {pos.x, pos.y, 0};
        o->size = size;
        auto* p = o->AddComponent<Picture>();
        p->sprite = Sprite::Solid(name, 2, 2);
        p->color = color;
        return o;
    }

    CaptureImage Draw() {
        renderer->DrawFrame(world);
        return renderer->ReadOutput();
    }

    // Turns o as the case says and checks the colours either side (and, with
    // corners, in the screen's corners).
    void ExpectTurned(Object* o, const TurnCase& c, bool corners) {
        o->localScale = c.scale;
        o->localEulerAngles = c.euler;
        CaptureImage img = Draw();
        EXPECT_EQ(At(img, 15, 50), c.left) << c.name;
        EXPECT_EQ(At(img, 85, 50), c.right) << c.name;
        if (!corners) return;
        EXPECT_EQ(At(img, 0, 0), c.left) << c.name;
        EXPECT_EQ(At(img, 99, 99), c.right) << c.name;
    }

    // Screen pixels, top-left origin.
    static Rgb At(const CaptureImage& img, int x, int y) {
        size_t i = (static_cast<size_t>(y) * img.width + x) * 3;
        return {img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]};
    }

    static int CountNot(const CaptureImage& img, Rgb background) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) n += At(img, x, y) != background;
        return n;
    }

    World world;
    Camera* camera = nullptr;
    std::unique_ptr<Renderer> renderer;
};

const Rgb kBlack{0, 0, 0};
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};

TEST_F(RendererTest, PictureTakesItsTintOverItsRectangleOnly) {
    Box("tinted", {0, 0}, {40, 20}, {1, 0.5f, 0.25f, 1});
    CaptureImage img = Draw();
    ASSERT_EQ(img.width, 100);
    EXPECT_EQ(At(img, 50, 50), (Rgb{255, 128, 64}));
    EXPECT_EQ(At(img, 30, 40), (Rgb{255, 128, 64}));  // top-left pixel of the rectangle
    EXPECT_EQ(At(img, 29, 50), kBlack);
    EXPECT_EQ(At(img, 50, 39), kBlack);
    EXPECT_EQ(At(img, 50, 60), kBlack);
}

TEST_F(RendererTest, AlphaIsThePicturesTimesEveryCanvasGroupAbove) {
    camera->backgroundColor = {0, 0, 1, 1};
    Object* outer = Object::Create("outer");
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Object* inner = Object::Create("inner", outer);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Box("faded", {0, 0}, {20, 20}, {1, 0, 0, 1}, inner);
    Box("half", {30, 30}, {20, 20}, {1, 0, 0, 0.5f});

    CaptureImage img = Draw();
    // 0.25 of red over blue, and 0.5 of red over blue.
    EXPECT_EQ(At(img, 50, 50), (Rgb{64, 0, 191}));
    EXPECT_EQ(At(img, 80, 20), (Rgb{128, 0, 127}));

    outer->GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_EQ(At(Draw(), 50, 50), kBlue);
}

TEST_F(RendererTest, ChildrenDrawOverParentsAndLaterSiblingsOverEarlier) {
    Object* parent = Box("parent", {0, 0}, {60, 60}, {1, 0, 0, 1});
    Box("child", {0, 0}, {20, 20}, {0, 1, 0, 1}, parent);
    Object* first = Box("first", {-35, 35}, {20, 20}, {0, 0, 1, 1});
    Box("second", {-30, 35}, {20, 20}, {0, 1, 0, 1});

    CaptureImage img = Draw();
    EXPECT_EQ(At(img, 50, 50), kGreen);
    EXPECT_EQ(At(img, 25, 50), kRed);
    EXPECT_EQ(At(img, 22, 15), kGreen);  // where the siblings overlap
    EXPECT_EQ(At(img, 7, 15), kBlue);

    first->SetAsLastSibling();
    EXPECT_EQ(At(Draw(), 22, 15), kBlue);
}

TEST_F(RendererTest, MirroringAndRotationTurnThePicture) {
    const TurnCase cases[] = {
        {"plain", {1, 1, 1}, {0, 0, 0}, kRed, kBlue},
        {"negative x scale", {-1, 1, 1}, {0, 0, 0}, kBlue, kRed},
        {"turned about y", {1, 1, 1}, {0, 180, 0}, kBlue, kRed},
        {"negative y scale", {1, -1, 1}, {0, 0, 0}, kRed, kBlue},
        {"half turn about z", {1, 1, 1}, {0, 0, 180}, kBlue, kRed},
    };
    Object* o = Object::Create("two colours");
    o->size = {80, 40};
    o->AddComponent<Picture>()->sprite = Sprite::FromPixels("two", 2, 1, RedThenBlue(2));
    for (const TurnCase& c : cases) ExpectTurned(o, c, false);

    // A quarter turn (counter-clockwise) stands the 80x40 rectangle upright, its left half at the bottom.
    std::vector<uint8_t> quad(4 * 4 * 4);
    for (int i = 0; i < 16; ++i) {
        bool left = i % 4 < 2;
        quad[i * 4] = left ? 255 : 0;
        quad[i * 4 + 2] = left ? 0 : 255;
        quad[i * 4 + 3] = 255;
    }
    o->GetComponent<Picture>()->sprite = Sprite::FromPixels("two", 4, 4, quad);
    o->localScale = {1, 1, 1};
    o->localEulerAngles = {0, 0, 90};
    CaptureImage img = Draw();
    EXPECT_EQ(At(img, 50, 80), kRed);
    EXPECT_EQ(At(img, 50, 20), kBlue);
    EXPECT_EQ(At(img, 15, 50), kBlack);
}

// A picture far larger than the output (a full-screen shade on a tall screen)
// is cut to the output before SDL sees it: handed over whole it was scaled in
// full, or not drawn at all once that no longer fit in memory.
TEST_F(RendererTest, APictureReachingFarPastTheOutputIsCutAndStillDrawnTheRightWayRound) {
    // 200 texels, red then blue, 70 world units each: the texel centres either
    // side of the middle fall on screen x 15 and 85.
    const TurnCase cases[] = {
        {"plain", {1, 1, 1}, {0, 0, 0}, kRed, kBlue},
        {"mirrored", {-1, 1, 1}, {0, 0, 0}, kBlue, kRed},
        {"half turn", {1, 1, 1}, {0, 0, 180}, kBlue, kRed},
    };
    Object* o = Object::Create("stripes");
    o->size = {14000, 400};
    o->AddComponent<Picture>()->sprite = Sprite::FromPixels("stripes", 200, 1, RedThenBlue(200));
    for (const TurnCase& c : cases) ExpectTurned(o, c, true);
    Destroy(o);
    world.Step();

    // Fifty thousand units a side: far more pixels than one surface may hold.
    Box("shade", {0, 0}, {50000, 50000}, {0, 1, 0, 1});
    CaptureImage img = Draw();
    for (auto [x, y] : {std::pair{0, 0}, std::pair{50, 50}, std::pair{99, 99}})
        EXPECT_EQ(At(img, x, y), kGreen);
}

TEST_F(RendererTest, RectMaskClipsItsSubtreeToItsRectangle) {
    Object* mask = Object::Create("mask");
    mask->size = {40, 40};
    mask->AddComponent<RectMask>();
    Object* inner = Object::Create("inner", mask);
    Box("wide", {0, 0}, {90, 90}, {0, 1, 0, 1}, inner);

    CaptureImage img = Draw();
    EXPECT_EQ(At(img, 30, 30), kGreen);
    EXPECT_EQ(At(img, 69, 69), kGreen);
    EXPECT_EQ(At(img, 29, 50), kBlack);
    EXPECT_EQ(At(img, 50, 70), kBlack);
    EXPECT_EQ(CountNot(img, kBlack), 40 * 40);
}

TEST_F(RendererTest, CameraRootDrawsOnlyItsSubtreeOverLowerCameras) {
    Box("everywhere", {0, 0}, {100, 100}, {1, 0, 0, 1});
    Object* overlay = Box("overlay", {0, 0}, {20, 20}, {0, 1, 0, 1});
    overlay->SetActive(true);
    Object* top = Object::Create("TopCamera");
    auto* topCam = top->AddComponent<Camera>();
    topCam->orthographicSize = 50;
    topCam->depth = 1;
    topCam->clearBackground = false;
    topCam->root = overlay;
    // The lower camera does not see the overlay's layer: it is drawn again on top.
    Box("over the overlay", {0, 0}, {10, 10}, {0, 0, 1, 1});

    CaptureImage img = Draw();
    EXPECT_EQ(At(img, 50, 50), kGreen);
    EXPECT_EQ(At(img, 5, 5), kRed);
}

TEST_F(RendererTest, APictureThatCannotBeHadDrawsNothingAndItsReasonIsToldOnce) {
    const fs::path dir = fs::path(testing::TempDir()) / ("velumi-pictures-" + std::to_string(getpid()));
    fs::create_directories(dir / "folder.png");
    {
        CaptureImage whole;
        whole.width = whole.height = 64;
        whole.rgb.assign(64 * 64 * 3, 200);
        std::vector<uint8_t> bytes = PngEncoder::EncodeToMemory(whole);
        bytes.resize(bytes.size() / 2);
        ASSERT_TRUE(Files::WriteFile((dir / "truncated.png").string(), bytes));
    }
    struct Case {
        std::string path;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"/nonexistent/velumi-missing.png", "Picture not found: /nonexistent/velumi-missing.png"},
        {(dir / "folder.png").string(),
         "Picture " + (dir / "folder.png").string() + " cannot be read: Is a directory"},
        {(dir / "truncated.png").string(),
         "Picture " + (dir / "truncated.png").string() + " cannot be decoded: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        auto sprite = Sprite::FromFile("bad", c.path, 8, 8);
        std::vector<Object*> shown;
        for (int i = 0; i < 2; ++i) {
            Object* o = Object::Create("bad");
            o->size = {50, 50};
            o->AddComponent<Picture>()->sprite = sprite;
            shown.push_back(o);
        }
        Object* after = Box("after", {40, 40}, {10, 10}, {0, 1, 0, 1});
        Draw();
        CaptureImage img = Draw();
        EXPECT_EQ(At(img, 50, 50), kBlack);
        EXPECT_EQ(At(img, 90, 10), kGreen);
        const std::vector<Log::Line> lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines.front().text.substr(0, c.line.size()), c.line);
        for (Object* o : shown) Destroy(o);
        Destroy(after);
        world.Step();
    }
    fs::remove_all(dir);
}

TEST(FontLibrary, AFontThatCannotBeOpenedIsToldOnceForEverySize) {
    const fs::path dir = fs::path(testing::TempDir()) / ("velumi-fonts-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "NotoSans-Regular.ttf") << "not a font";
    ScopedEnv fonts("VELUMI_FONT_DIR", dir.c_str());
    LogCapture log;
    {
        FontLibrary library;
        for (int size : {12, 16, 24})
            library.Render("Hi", "Sans", size, TextStyle::Normal, TextAlign::UpperLeft, 0);
    }
    int told = 0;
    for (const Log::Line& line : log.Lines())
        told += line.text.rfind("Could not open the font " + (dir / "NotoSans-Regular.ttf").string(), 0) == 0;
    EXPECT_EQ(told, 1);
    fs::remove_all(dir);
}

TEST(FontLibrary, AFaceThatWillNotOpenLeavesTheLabelToTheDefaultFaceAndIsToldOnce) {
    const fs::path dir = fs::path(testing::TempDir()) / ("velumi-cjk-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "NotoSansCJK-Regular.ttc") << "not a collection";
    ScopedEnv fonts("VELUMI_FONT_DIR", dir.c_str());
    LogCapture log;
    FontLibrary library;
    for (int round = 0; round < 3; ++round) {
        EXPECT_NE(library.Render("Name 받기", "SansKR", 24, TextStyle::Normal, TextAlign::UpperLeft, 0),
                  nullptr);
        library.Clear();  // reopening later does not tell again
    }
    int told = 0;
    for (const Log::Line& line : log.Lines())
        told +=
            line.text.rfind("Could not open the font " + (dir / "NotoSansCJK-Regular.ttc").string(), 0) == 0;
    EXPECT_EQ(told, 1);
    fs::remove_all(dir);
}

// Lines break between words: after spaces, between Thai, Chinese or
// Japanese words (found by ICU's dictionaries, there are no spaces); never
// inside a word or before a Thai mark.
// Every size of a face opens from the font file mapped once; closing the
// fonts keeps the mapping, and letting everything go drops it.
TEST(FontLibrary, ATextLooksTheSameWhenItsFontsAreOpenedAgain) {
    FontLibrary library;
    auto pixels = [&library](int size) {
        SurfacePtr s =
            library.Render("Hi 한글 ภาษา", "SansKR", size, TextStyle::Normal, TextAlign::UpperLeft, 0);
        std::vector<uint8_t> out;
        if (!s) return out;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            out.insert(out.end(), row, row + static_cast<size_t>(s->w) * s->format->BytesPerPixel);
        }
        return out;
    };
    const int sizes[] = {14, 33, 54};
    std::vector<std::vector<uint8_t>> first;
    for (int size : sizes) first.push_back(pixels(size));
    ASSERT_FALSE(first[0].empty());
    for (const char* step : {"closed", "reset"}) {
        if (std::string(step) == "closed")
            library.Clear();
        else
            library.Reset();
        EXPECT_EQ(library.OpenFontCount(), 0u);
        for (size_t i = 0; i < std::size(sizes); ++i)
            EXPECT_EQ(pixels(sizes[i]), first[i]) << step << " " << sizes[i];
    }
}

TEST(FontLibrary, LinesMayBreakBetweenWordsOnly) {
    struct Case {
        std::u32string text;
        std::vector<size_t> starts;
    };
    for (const Case& c : std::vector<Case>{
             {U"Accessories", {}},
             {U"Back hair", {5}},
             {U"Rambut  belakang", {8}},
             {U"\u0E40\u0E04\u0E23\u0E37\u0E48\u0E2D\u0E07\u0E1B\u0E23\u0E30\u0E14\u0E31\u0E1A", {7}},
             {U"\u30A2\u30AF\u30BB\u30B5\u30EA\u30FC", {}},
             {U"\u30EF\u30F3\u30D4\u30FC\u30B9 \u30B9\u30AB\u30FC\u30C8", {6}},
             {U"", {}},
         }) {
        EXPECT_EQ(FontLibrary::BreakOpportunities(c.text), c.starts) << c.text.size();
    }
}

// A word wider than the line keeps its line unless breaking it is asked for.
TEST(FontLibrary, ALongWordIsBrokenBetweenLettersOnlyWhenAsked) {
    FontLibrary& library = FontLibrary::Instance();
    SurfacePtr whole =
        library.Render("Accessories", "Sans", 24, TextStyle::Normal, TextAlign::UpperLeft, 60, false);
    SurfacePtr broken =
        library.Render("Accessories", "Sans", 24, TextStyle::Normal, TextAlign::UpperLeft, 60, true);
    ASSERT_TRUE(whole && broken);
    EXPECT_GT(whole->w, 60);
    EXPECT_LE(broken->w, 60);
    EXPECT_GT(broken->h, whole->h) << "the broken word takes two lines";
}

// Japanese, Simplified and Traditional Chinese each have their own forms of
// the same character: each family draws with its own face of the collection.
TEST(FontLibrary, EachCjkLanguageDrawsWithItsOwnFace) {
    FontLibrary& library = FontLibrary::Instance();
    auto pixels = [&](const char* family) {
        SurfacePtr s = library.Render("骨直", family, 48, TextStyle::Normal, TextAlign::UpperLeft, 0);
        EXPECT_NE(s, nullptr) << family;
        if (!s) return std::vector<uint8_t>{};
        const auto* p = static_cast<const uint8_t*>(s->pixels);
        return std::vector<uint8_t>(p, p + s->pitch * s->h);
    };
    std::vector<uint8_t> jp = pixels("SansJP"), sc = pixels("SansSC"), tc = pixels("SansTC");
    EXPECT_NE(jp, sc);
    EXPECT_NE(sc, tc);
    EXPECT_NE(jp, tc);
}

TEST_F(RendererTest, TextDrawsInEveryScriptWithoutComplaint) {
    struct Case {
        const char* script;
        const char* text;
        const char* font;
    };
    const Case cases[] = {
        {"Latin", "Hello", "Sans"},           {"Korean", "안녕하세요", "Sans"},   {"Thai", "สวัสดีครับ", "Sans"},
        {"Japanese", "こんにちは", "SansJP"}, {"mixed", "Hi 你好 ไทย", "SansSC"},
    };
    Object* o = Object::Create("label");
    o->size = {100, 40};
    auto* label = o->AddComponent<TextLabel>();
    label->color = Color::White();
    label->fontSize = 16;
    LogCapture log;
    for (const Case& c : cases) {
        label->text = c.text;
        label->font = c.font;
        EXPECT_GT(CountNot(Draw(), kBlack), 40) << c.script;
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(RendererTest, BestFitShrinksTheTextIntoItsRectangle) {
    // A 60 x 20 box in the middle of the screen, rows 40 to 60 and columns 20 to 80.
    Object* o = Object::Create("label");
    o->size = {60, 20};
    auto* label = o->AddComponent<TextLabel>();
    label->color = Color::White();
    label->fontSize = 24;
    label->text = "Déplacer après la sauvegarde";
    auto inkOutside = [&](const CaptureImage& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                n += (x < 20 || x >= 80 || y < 40 || y >= 60) && At(img, x, y) != kBlack;
        return n;
    };
    EXPECT_GT(inkOutside(Draw()), 0);
    label->bestFit = true;
    label->minFontSize = 4;
    CaptureImage fitted = Draw();
    EXPECT_EQ(inkOutside(fitted), 0);
    EXPECT_GT(CountNot(fitted, kBlack), 30);
    // Never below the smallest size, even when that still overflows.
    label->minFontSize = 20;
    EXPECT_GT(inkOutside(Draw()), 0);
}

// A label that shrinks to fit keeps a long word on one line and draws it
// smaller, rather than breaking it ("Accessor" over "ies").
TEST_F(RendererTest, BestFitShrinksALongWordRatherThanBreakingIt) {
    Object* o = Object::Create("label");
    o->size = {60, 40};
    auto* label = o->AddComponent<TextLabel>();
    label->color = Color::White();
    label->fontSize = 20;
    label->text = "Accessories";
    label->bestFit = true;
    label->minFontSize = 6;
    auto inkRows = [](const CaptureImage& img) {
        int top = img.height, bottom = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (At(img, x, y) != kBlack) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return bottom - top + 1;
    };
    CaptureImage fitted = Draw();
    EXPECT_GT(CountNot(fitted, kBlack), 30);
    EXPECT_LT(inkRows(fitted), 16) << "one line, not two";
    // When even the smallest size is too wide, the word is broken, not cut off.
    label->minFontSize = 20;
    CaptureImage smallest = Draw();
    EXPECT_GT(inkRows(smallest), 20) << "two lines";
    int outside = 0;
    for (int y = 0; y < smallest.height; ++y)
        for (int x = 0; x < smallest.width; ++x)
            outside += (x < 20 || x >= 80) && At(smallest, x, y) != kBlack;
    EXPECT_EQ(outside, 0);
}

TEST_F(RendererTest, TextWrapsWithinTheRectangleAndFollowsItsAlignment) {
    Object* o = Object::Create("label");
    o->size = {100, 100};
    auto* label = o->AddComponent<TextLabel>();
    label->color = Color::White();
    label->fontSize = 14;
    label->text = "one two three four five six";
    auto rowsWithInk = [&](const CaptureImage& img, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width; ++x) n += At(img, x, y) != kBlack;
        return n;
    };
    label->alignment = TextAlign::UpperLeft;
    CaptureImage top = Draw();
    EXPECT_GT(rowsWithInk(top, 0, 20), 0);
    EXPECT_GT(rowsWithInk(top, 20, 40), 0);  // a second line
    EXPECT_EQ(rowsWithInk(top, 70, 100), 0);
    label->alignment = TextAlign::LowerRight;
    CaptureImage bottom = Draw();
    EXPECT_EQ(rowsWithInk(bottom, 0, 30), 0);
    EXPECT_GT(rowsWithInk(bottom, 80, 100), 0);
}

}  // namespace

// Each change a player can see makes the next frame draw again, and what it
// draws is exactly what a fresh renderer draws; a frame with no change is left
// as it stands.
TEST_F(RendererTest, AFrameIsDrawnAgainOnlyWhenSomethingOnScreenChanged) {
    Object* box = Box("box", {-20, 0}, {20, 20}, {1, 0, 0, 1});
    Object* other = Box("other", {20, 0}, {20, 20}, {0, 1, 0, 1});
    Object* text = Object::Create("label");
    text->size = {100, 20};
    auto* label = text->AddComponent<TextLabel>();
    label->color = Color::White();
    label->fontSize = 12;
    label->text = "A";

    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"moved", [&] { box->localPosition.x += 3; }},
        {"tint",
         [&] {
             box->GetComponent<Picture>()->color = {0, 0, 1, 1};
         }},
        {"faded", [&] { box->GetComponent<Picture>()->color.a = 0.5f; }},
        {"picture", [&] { box->GetComponent<Picture>()->sprite = Sprite::Solid("new", 2, 2, 255, 255, 0); }},
        {"text", [&] { label->text = "B"; }},
        {"hidden", [&] { other->SetActive(false); }},
        {"appeared",
         [&] {
             Box("late", {0, 30}, {10, 10}, {1, 1, 1, 1});
         }},
        {"background",
         [&] {
             camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
         }},
    };
    EXPECT_TRUE(renderer->DrawFrame(world));
    EXPECT_FALSE(renderer->DrawFrame(world)) << "nothing changed";
    for (const Case& c : cases) {
        c.apply();
        EXPECT_TRUE(renderer->DrawFrame(world)) << c.change;
        CaptureImage kept = renderer->ReadOutput();
        EXPECT_FALSE(renderer->DrawFrame(world)) << c.change;
        auto fresh = Renderer::CreateOffscreen(100, 100);
        fresh->DrawFrame(world);
        EXPECT_EQ(kept.rgb, fresh->ReadOutput().rgb) << c.change;
        EXPECT_EQ(renderer->ReadOutput().rgb, kept.rgb) << c.change;
    }
    // A capture draws into a target of its own; the frame after it is drawn in full.
    renderer->CaptureFrame(world);
    EXPECT_TRUE(renderer->DrawFrame(world));
    renderer->Invalidate();
    EXPECT_TRUE(renderer->DrawFrame(world));
}

// A picture without see-through pixels covers what is under it, and still fades
// when its tint or a group above asks; one with see-through pixels blends.
TEST_F(RendererTest, OpaquePicturesCoverAndStillFade) {
    camera->backgroundColor = {0, 0, 1, 1};
    Object* opaque = Box("opaque", {-25, 0}, {20, 20}, {1, 0, 0, 1});
    Object* seeThrough = Object::Create("seeThrough");
    seeThrough->localPosition = {25, 0, 0};
    seeThrough->size = {20, 20};
    std::vector<uint8_t> half(2 * 2 * 4);
    for (size_t i = 0; i < half.size(); i += 4) {
        half[i] = 255;
        half[i + 3] = 128;
    }
    seeThrough->AddComponent<Picture>()->sprite = Sprite::FromPixels("half", 2, 2, half);

    CaptureImage img = Draw();
    EXPECT_EQ(At(img, 25, 50), kRed);
    // Half the red of the pixels over blue; SDL's scaled blend rounds this
    // half either way from run to run.
    const Rgb mixed = At(img, 75, 50);
    EXPECT_NEAR(mixed[0], 128, 1);
    EXPECT_EQ(mixed[1], 0);
    EXPECT_NEAR(mixed[2], 127, 1);
    opaque->GetComponent<Picture>()->color.a = 0.5f;
    EXPECT_EQ(At(Draw(), 25, 50), (Rgb{128, 0, 127}));
}

// A shade of one colour reaching past the screen covers every pixel alike,
// tinted and faded as a picture would be, and stays inside a mask.
TEST_F(RendererTest, AOneColourShadeCoversTheScreenEvenly) {
    Box("under", {0, 0}, {100, 100}, {1, 0, 0, 1});
    Object* shade = Box("shade", {0, 0}, {400, 900}, {0.5f, 1, 1, 0.5f});
    shade->GetComponent<Picture>()->sprite = Sprite::Solid("shade", 4, 4, 0, 0, 255, 255);
    CaptureImage img = Draw();
    const Rgb expected = At(img, 0, 0);
    EXPECT_EQ(expected, (Rgb{127, 0, 128}));
    EXPECT_EQ(CountNot(img, expected), 0);

    Object* masked = Object::Create("masked");
    masked->size = {20, 20};
    masked->AddComponent<RectMask>();
    shade->SetParent(masked);
    img = Draw();
    EXPECT_EQ(At(img, 50, 50), (Rgb{127, 0, 128}));
    EXPECT_EQ(At(img, 5, 5), kRed);
}

// A picture drawn at one size frame after frame is scaled once and kept: the
// frames drawn from the kept copy equal the first, scaled as it was drawn.
TEST_F(RendererTest, APictureKeptAtItsDrawnSizeLooksAsWhenScaledEveryFrame) {
    struct Case {
        const char* name;
        Vec2 pos, size;
        Color tint;
        bool opaque;
    };
    const Case cases[] = {
        {"enlarged", {-30.3f, 20.6f}, {31.7f, 23.2f}, {1, 1, 1, 1}, false},
        {"shrunk", {10.5f, 25.25f}, {9.4f, 6.6f}, {1, 1, 1, 1}, false},
        {"tinted and faded", {25.1f, -10.8f}, {27.9f, 40.3f}, {0.3f, 0.9f, 0.6f, 0.7f}, false},
        {"opaque", {-20.2f, -25.7f}, {40.6f, 30.1f}, {1, 1, 1, 1}, true},
        {"opaque faded", {0.4f, -5.2f}, {22.2f, 18.8f}, {1, 0.5f, 0.5f, 0.6f}, true},
    };
    Box("under", {0, 0}, {100, 100}, {0.2f, 0.4f, 0.6f, 1});
    for (const Case& c : cases) {
        Object* o = Object::Create(c.name);
        o->localPosition = {c.pos.x, c.pos.y, 0};
        o->size = c.size;
        auto* p = o->AddComponent<Picture>();
        p->sprite = GradientPicture(c.name, 7, 5, c.opaque);
        p->color = c.tint;
    }
    // One picture at one size twice in a frame (a list's buttons): kept at
    // the second draw already.
    SpriteRef twin = GradientPicture("twin", 6, 6);
    for (float x : {-8.0f, 20.0f}) {
        Object* o = Object::Create("twin");
        o->localPosition = {x, 40, 0};
        o->size = {21, 15};
        o->AddComponent<Picture>()->sprite = twin;
    }
    const CaptureImage scaled = Draw();
    EXPECT_EQ(renderer->ScaledCopyCount(), 1u);
    for (int frame = 0; frame < 3; ++frame) {
        renderer->Invalidate();
        const CaptureImage again = Draw();
        ASSERT_EQ(again.rgb, scaled.rgb) << "frame " << frame;
    }
    EXPECT_EQ(renderer->ScaledCopyCount(), std::size(cases) + 1);
}

// A list's last row cut by the screen's edge: each button shows the pixels it
// shows a row higher, drawn whole there, moved by whole pixels.
TEST_F(RendererTest, APictureReachingPastTheOutputLooksAsItDoesInsideIt) {
    struct Case {
        const char* name;
        Vec2 shift;  // whole pixels, from a place inside the output
        Color tint;
    };
    const Case cases[] = {
        {"left", {-53, 0}, {1, 1, 1, 1}},
        {"right", {48, 0}, {1, 1, 1, 1}},
        {"top", {0, 47}, {1, 1, 1, 1}},
        {"bottom", {0, -54}, {1, 1, 1, 1}},
        {"corner, tinted and faded", {-52, 49}, {0.3f, 0.9f, 0.6f, 0.7f}},
    };
    Box("under", {0, 0}, {100, 100}, {0.2f, 0.4f, 0.6f, 1});
    Object* o = Object::Create("button");
    o->size = {28.7f, 21.2f};
    auto* p = o->AddComponent<Picture>();
    p->sprite = GradientPicture("button", 7, 5);
    const Vec2 inside{0.3f, -0.45f};
    const Rgb under = At(Draw(), 0, 0);
    for (const Case& c : cases) {
        p->color = c.tint;
        o->localPosition = {inside.x, inside.y, 0};
        renderer->Invalidate();
        const CaptureImage whole = Draw();
        o->localPosition = {inside.x + c.shift.x, inside.y + c.shift.y, 0};
        for (int frame = 0; frame < 2; ++frame) {
            renderer->Invalidate();
            const CaptureImage cut = Draw();
            int shown = 0, differ = 0;
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) {
                    const int wx = x - static_cast<int>(c.shift.x), wy = y + static_cast<int>(c.shift.y);
                    if (wx < 0 || wy < 0 || wx >= 100 || wy >= 100) continue;
                    shown += At(cut, x, y) != under;
                    differ += At(cut, x, y) != At(whole, wx, wy);
                }
            EXPECT_GT(shown, 100) << c.name;
            EXPECT_EQ(differ, 0) << c.name << ", frame " << frame;
        }
    }
}

// A screen's pictures preloaded from the screen before it: the workers decode
// them while it is still closed, and the frame that opens it finds them there.
TEST_F(RendererTest, PicturesPreloadedBeforeTheirScreenOpensAreThereWhenItDoes) {
    Object* screen = Box("screen", {0, 0}, {100, 100}, Color::White());
    screen->GetComponent<Picture>()->sprite = Sprite::Solid("red", 4, 4, 255, 0, 0);
    // Pictures that come later anyway are left to their own way.
    Box("later", {-30, -30}, {10, 10}, Color::White(), screen)->GetComponent<Picture>()->load =
        Picture::Load::Later;
    Box("thumb", {-30, -30}, {10, 10}, Color::White(), screen)->GetComponent<Picture>()->thumbnail = true;
    Object* group = Object::Create("group", screen);
    group->AddComponent<PictureGroup>();
    Box("in group", {-30, -30}, {10, 10}, Color::White(), group);
    screen->SetActive(false);

    Object* before = Object::Create("before");
    before->SetActive(false);
    before->AddComponent<PicturePreload>()->subtrees.emplace_back(screen);
    Draw();
    ASSERT_EQ(renderer->PicturesPending(), 0u);
    before->SetActive(true);
    EXPECT_EQ(renderer->PicturesPending(), 1u);
    PictureLoader::WaitIdle();
    Draw();
    EXPECT_EQ(renderer->PicturesPending(), 0u);
    EXPECT_EQ(renderer->CachedPictureCount(), 1u);

    // Asking again, or once it is there, starts nothing.
    renderer->Preload(screen->GetComponent<Picture>()->sprite);
    renderer->Preload(nullptr);
    EXPECT_EQ(renderer->PicturesPending(), 0u);

    before->SetActive(false);
    screen->SetActive(true);
    CaptureImage shown = Draw();
    EXPECT_EQ(At(shown, 50, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(shown, 2, 2), (Rgb{255, 0, 0}));
}

// What a later opaque picture wholly covers is not drawn at all, and the
// frame is the one drawn with it; a cover that lets anything through, or
// might leave an edge pixel, hides nothing.
TEST_F(RendererTest, DrawsUnderAnOpaqueCoverAreLeftOutAndTheFrameIsTheSame) {
    struct CoverCase {
        const char* name;
        Vec2 size;
        float alpha;
        float turn;
        bool opaqueTexels;
        size_t hidden;
    };
    const CoverCase cases[] = {
        {"opaque, wider on every side", {60, 60}, 1, 0, true, 2},
        {"half strength", {60, 60}, 0.5f, 0, true, 0},
        {"turned", {60, 60}, 1, 30, true, 0},
        {"see-through texels", {60, 60}, 1, 0, false, 0},
        {"placed exactly over it", {20, 20}, 1, 0, true, 1},
        {"a fraction narrower", {19.5f, 20}, 1, 0, true, 0},
    };
    std::vector<uint8_t> texels(4 * 4 * 4, 255);
    for (size_t i = 0; i < texels.size(); i += 4) texels[i + 1] = static_cast<uint8_t>(i * 4);
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        Object* under = Object::Create("under");
        under->size = {20, 20};
        under->AddComponent<Picture>()->sprite = Sprite::FromPixels("pattern", 4, 4, RedThenBlue(16));
        Object* shade = Box("shade", {3, 3}, {10, 10}, {0, 1, 0, 1});
        Object* cover = Object::Create("cover");
        cover->size = c.size;
        cover->localEulerAngles = {0, 0, c.turn};
        std::vector<uint8_t> coverTexels = texels;
        if (!c.opaqueTexels) coverTexels[3] = 128;
        auto* picture = cover->AddComponent<Picture>();
        picture->sprite =
            Sprite::FromPixels(c.opaqueTexels ? "cover" : "cover, see-through", 4, 4, coverTexels);
        picture->color.a = c.alpha;
        renderer->Invalidate();
        const CaptureImage all = Draw();
        EXPECT_EQ(renderer->DrawsCoveredLastFrame(), c.hidden);
        if (c.hidden) {
            under->SetActive(false);
            shade->SetActive(false);
            renderer->Invalidate();
            EXPECT_EQ(Draw().rgb, all.rgb);
        }
        for (Object* o : {under, shade, cover}) Destroy(o);
        world.Step();
    }
}
