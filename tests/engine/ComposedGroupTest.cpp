#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/ComposedGroup.h"
#include "engine/Device.h"
#include "engine/Picture.h"
#include "engine/PictureGroup.h"
#include "engine/Renderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"

#include "support/PutPicture.h"

using namespace engine;

namespace {

// Cut-out art: a disc of noise with a soft, half-clear rim.
SpriteRef Disc(const std::string& name, int side, unsigned seed) {
    std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4);
    std::mt19937 rng(seed);
    const float r = side * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * side + x) * 4];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(rng());
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            p[3] = static_cast<uint8_t>(std::clamp((r - d) * 40.0f, 0.0f, 255.0f));
        }
    return Sprite::FromPixels(name, side, side, std::move(px));
}

// A disc in a clear canvas of w x h texels, its corner at (x, y): a picture
// with clear margins of its own on every side.
SpriteRef PaddedDisc(const std::string& name, int side, int w, int h, int x, int y, unsigned seed) {
    const SpriteRef made = Disc(name, side, seed);
    const std::vector<uint8_t>& disc = *made->rgba;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (int row = 0; row < side; ++row)
        std::copy_n(&disc[static_cast<size_t>(row) * side * 4], side * 4,
                    &px[(static_cast<size_t>(y + row) * w + x) * 4]);
    return Sprite::FromPixels(name, w, h, std::move(px));
}

// A 200x200 screen, one unit a pixel, and a character of three layers
// marked to be drawn as one, drawn a little larger than its art.
class ComposedGroupTest : public ::testing::Test {
public:
    void SetUp() override {
        Device::SetScreenSize(200, 200);
        camera = Object::Create("Camera")->AddComponent<Camera>();
        camera->orthographicSize = 100;
        camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
        renderer = Renderer::CreateOffscreen(200, 200);
        ASSERT_TRUE(renderer);
        NewCharacter();
    }
    void NewCharacter() {
        group = Object::Create("character");
        group->AddComponent<ComposedGroup>();
        group->AddComponent<CanvasGroup>();
        group->localPosition = {-10.25f, 5, 0};
        body = Layer("body", Disc("body", 40, 1), {0, -10}, {60, 60});
        hair = Layer("hair", Disc("hair", 30, 2), {0, 15}, {45, 45});
        Layer("hat", Disc("hat", 16, 3), {8, 30}, {20, 20});
    }
    void TearDown() override { Device::Reset(); }

    Object* Layer(const char* name, SpriteRef sprite, Vec2 at, Vec2 size, Object* parent = nullptr) {
        return PutPicture(name, std::move(sprite), at, size, parent ? parent : group);
    }
    void Draw(int frames) {
        for (int i = 0; i < frames; ++i) renderer->DrawFrame(world);
    }
    // Until its picture is drawn: a look stands two frames, then is composed.
    bool Settle() {
        for (int i = 0; i < 6 && renderer->ComposedDrawnLastFrame() == 0; ++i) Draw(1);
        return renderer->ComposedDrawnLastFrame() == 1;
    }

    World world;
    Camera* camera = nullptr;
    std::unique_ptr<Renderer> renderer;
    Object* group = nullptr;
    Object* body = nullptr;
    Object* hair = nullptr;
};

TEST_F(ComposedGroupTest, AStandingLookIsComposedOnceAndKeptAcrossWholePixelMoves) {
    using Change = std::function<void(ComposedGroupTest&)>;
    const struct {
        const char* name;
        Change change;
        bool keeps;  // the picture composed before still serves
    } cases[] = {
        {"nothing", [](ComposedGroupTest&) {}, true},
        {"moved by whole pixels",
         [](ComposedGroupTest& t) {
             t.group->localPosition.x += 3;
             t.group->localPosition.y -= 7;
         },
         true},
        {"moved by a fraction", [](ComposedGroupTest& t) { t.group->localPosition.x += 0.5f; }, false},
        {"a part changed",
         [](ComposedGroupTest& t) { t.hair->GetComponent<Picture>()->sprite = Disc("hair2", 30, 9); }, false},
        {"a part tinted",
         [](ComposedGroupTest& t) {
             t.body->GetComponent<Picture>()->color = {1, 0.8f, 0.8f, 1};
         },
         false},
        {"mirrored", [](ComposedGroupTest& t) { t.group->localScale.x = -1; }, false},
        {"faded", [](ComposedGroupTest& t) { t.group->GetComponent<CanvasGroup>()->alpha = 0.5f; }, false},
        {"a part hidden", [](ComposedGroupTest& t) { t.hair->SetActive(false); }, false},
        {"back as it was", [](ComposedGroupTest& t) { t.hair->SetActive(true); }, true},
    };
    ASSERT_TRUE(Settle());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t made = renderer->ComposedPicturesMade();
        c.change(*this);
        Draw(1);
        EXPECT_EQ(renderer->ComposedDrawnLastFrame(), c.keeps ? 1u : 0u);
        EXPECT_TRUE(Settle());
        EXPECT_EQ(renderer->ComposedPicturesMade(), made + (c.keeps ? 0 : 1));
    }
}

// The frame that swaps the layers for their picture is a new frame (its
// command differs), and a picture of the screen still draws every layer.
TEST_F(ComposedGroupTest, TheComposedPictureIsANewDrawAndCapturesDrawTheLayers) {
    Draw(2);
    bool drew = false;
    for (int i = 0; i < 4 && renderer->ComposedDrawnLastFrame() == 0; ++i) drew = renderer->DrawFrame(world);
    ASSERT_EQ(renderer->ComposedDrawnLastFrame(), 1u);
    EXPECT_TRUE(drew);
    EXPECT_FALSE(renderer->DrawFrame(world));
    const size_t made = renderer->ComposedPicturesMade();
    renderer->CaptureFrame(world);
    EXPECT_EQ(renderer->ComposedPicturesMade(), made);
}

TEST_F(ComposedGroupTest, SubtreesThatCannotBeOnePictureAreDrawnLayerByLayer) {
    using Change = std::function<void(ComposedGroupTest&)>;
    const struct {
        const char* name;
        Change change;
    } cases[] = {
        {"a mask inside",
         [](ComposedGroupTest& t) {
             Object* mask = Object::Create("mask", t.group);
             mask->size = {30, 30};
             mask->AddComponent<RectMask>();
             t.Layer("cut", Disc("cut", 20, 4), {10, 0}, {40, 40}, mask);
         }},
        {"a text inside",
         [](ComposedGroupTest& t) {
             Object* o = Object::Create("name", t.group);
             o->size = {80, 20};
             o->AddComponent<TextLabel>()->text = "Mina";
         }},
        {"a part turned", [](ComposedGroupTest& t) { t.hair->localEulerAngles.z = 20; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        group->SetActive(false);
        NewCharacter();
        c.change(*this);
        Draw(6);
        EXPECT_EQ(renderer->ComposedDrawnLastFrame(), 0u);
        EXPECT_EQ(renderer->ComposedPending(), 0u);
    }
}

// A character in a frame: its picture is the one it has outside, and the
// frame's mask cuts it.
TEST_F(ComposedGroupTest, UnderAMaskThePictureIsCutAsTheLayersWere) {
    ASSERT_TRUE(Settle());
    const CaptureImage free = renderer->ReadOutput();
    const size_t made = renderer->ComposedPicturesMade();
    Object* frame = Object::Create("frame");
    frame->size = {50, 200};
    frame->localPosition = {-10, 0, 0};
    frame->AddComponent<RectMask>();
    group->SetParent(frame, true);
    Draw(1);
    EXPECT_EQ(renderer->ComposedDrawnLastFrame(), 1u);
    EXPECT_EQ(renderer->ComposedPicturesMade(), made);
    const CaptureImage framed = renderer->ReadOutput();
    ASSERT_EQ(free.rgb.size(), framed.rgb.size());
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const size_t i = (static_cast<size_t>(y) * 200 + x) * 3;
            // Inside the frame (x 65 to 115) as it was; outside only the background.
            const bool inside = x >= 65 && x < 115;
            const uint8_t expected[3] = {inside ? free.rgb[i] : uint8_t{51},
                                         inside ? free.rgb[i + 1] : uint8_t{102},
                                         inside ? free.rgb[i + 2] : uint8_t{153}};
            wrong += !std::equal(expected, expected + 3, framed.rgb.begin() + static_cast<long>(i));
        }
    EXPECT_EQ(wrong, 0);
}

// A copy half off the screen is composed as far as it shows: the same
// pixels as the copy moved back by those whole pixels.
TEST_F(ComposedGroupTest, HalfOffTheScreenThePictureIsCutAtTheEdge) {
    ASSERT_TRUE(Settle());
    const CaptureImage before = renderer->ReadOutput();
    const size_t made = renderer->ComposedPicturesMade();
    group->localPosition.x -= 80;
    Draw(1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(renderer->ComposedPicturesMade(), made + 1);
    const CaptureImage after = renderer->ReadOutput();
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x + 80 < 200; ++x)
            for (int c = 0; c < 3; ++c)
                wrong += after.rgb[(static_cast<size_t>(y) * 200 + x) * 3 + c] !=
                         before.rgb[(static_cast<size_t>(y) * 200 + x + 80) * 3 + c];
    EXPECT_EQ(wrong, 0);
}

// A slot's preview: its thumbnails come off the main thread, and only the
// whole character is ever composed.
TEST_F(ComposedGroupTest, APictureGroupIsComposedOnceAllItsPicturesHaveCome) {
    group->AddComponent<PictureGroup>();
    Draw(1);
    EXPECT_EQ(renderer->ComposedPending(), 0u);
    renderer->FinishPictures();
    ASSERT_TRUE(Settle());
    const CaptureImage shown = renderer->ReadOutput();
    const CaptureImage layers = renderer->CaptureFrame(world);
    int most = 0;
    for (size_t i = 0; i < shown.rgb.size(); ++i)
        most = std::max(most, std::abs(shown.rgb[i] - layers.rgb[i]));
    EXPECT_LE(most, 4);
}

// A slot's preview in a list that opens with forty of them: nothing of it
// shows until its look is composed, then the whole of it; once shown, a
// change is drawn layer by layer at once, and a look that never stands
// still is drawn layer by layer after a few frames all the same.
TEST_F(ComposedGroupTest, AGroupThatComesWholeShowsNothingUntilItsLookIsComposed) {
    group->SetActive(false);
    Draw(1);
    const CaptureImage bare = renderer->ReadOutput();
    group->SetActive(true);
    group->GetComponent<ComposedGroup>()->wholeFirst = true;
    int frames = 0;
    for (; frames < 6 && renderer->ComposedDrawnLastFrame() == 0; ++frames) {
        const CaptureImage waiting = (Draw(1), renderer->ReadOutput());
        if (renderer->ComposedDrawnLastFrame() > 0) break;
        EXPECT_EQ(waiting.rgb, bare.rgb) << "frame " << frames;
        if (frames == 0) {
            EXPECT_NE(renderer->CaptureFrame(world).rgb, bare.rgb) << "a capture has it all";
        }
    }
    ASSERT_EQ(renderer->ComposedDrawnLastFrame(), 1u);
    const CaptureImage whole = renderer->ReadOutput();
    EXPECT_NE(whole.rgb, bare.rgb);
    group->localPosition.x += 0.5f;
    Draw(1);
    EXPECT_EQ(renderer->ComposedDrawnLastFrame(), 0u);
    EXPECT_NE(renderer->ReadOutput().rgb, bare.rgb) << "a change shows its layers";

    Destroy(group);
    NewCharacter();
    group->GetComponent<ComposedGroup>()->wholeFirst = true;
    Draw(1);
    for (int i = 0; i < ComposedGroup::kWaitFrames; ++i) {
        group->localPosition.x += 0.5f;
        Draw(1);
    }
    EXPECT_EQ(renderer->ComposedDrawnLastFrame(), 0u);
    EXPECT_NE(renderer->ReadOutput().rgb, bare.rgb) << "a look that never stood still";
}

TEST_F(ComposedGroupTest, APictureNotDrawnForAWhileIsLetGoAndItsBytesCounted) {
    const size_t layersOnly = [&] {
        Draw(1);
        return renderer->CachedPictureBytes();
    }();
    ASSERT_TRUE(Settle());
    EXPECT_GE(renderer->CachedPictureBytes(), layersOnly + 60 * 60 * 4);
    EXPECT_EQ(renderer->ComposedPictureCount(), 1u);
    group->SetActive(false);
    Draw(static_cast<int>(Renderer::kPictureKeepFrames) + 61);
    EXPECT_EQ(renderer->ComposedPictureCount(), 0u);
    EXPECT_EQ(renderer->CachedPictureBytes(), 0u);
}

}  // namespace

namespace {

// Three characters whose eyes step through pictures of their own (a blink),
// standing apart on the board.
class ComposedBlinkTest : public ComposedGroupTest {
public:
    void SetUp() override {
        ComposedGroupTest::SetUp();
        // Clear margins that differ from frame to frame: a swap damages
        // only where the eyes show.
        eyeFrames = {PaddedDisc("eye0", 12, 30, 20, 9, 4, 20), PaddedDisc("eye1", 12, 30, 20, 2, 7, 21),
                     PaddedDisc("eye2", 12, 30, 20, 16, 1, 22)};
        characters.push_back(group);
        eyes.push_back(Eye(group));
        for (Vec2 at : {Vec2{50.5f, 40}, Vec2{-60, -55.5f}}) {
            NewCharacter();
            group->localPosition = {at.x, at.y, 0};
            if (at.x > 0) group->localScale = {-1, 1, 1};  // mirrored: the margins swap sides
            characters.push_back(group);
            eyes.push_back(Eye(group));
        }
    }
    Picture* Eye(Object* character) {
        Object* eye = Layer("eye", eyeFrames[0], {-3, 17}, {27, 15}, character);
        auto* picture = eye->GetComponent<Picture>();
        picture->alternatives = eyeFrames;
        return picture;
    }
    void ShowEyes(size_t frame) {
        for (Picture* eye : eyes) eye->sprite = eyeFrames[frame];
    }
    // Draws a frame; when drawn in part, it must be what drawing it all gives.
    double Frame() {
        if (!renderer->DrawFrame(world)) return 0;
        const double share = renderer->DrawnShare();
        const CaptureImage part = renderer->ReadOutput();
        renderer->RedrawInFull();
        EXPECT_TRUE(part.rgb == renderer->ReadOutput().rgb) << "drawn share " << share;
        return share;
    }
    bool SettleAll() {
        for (int i = 0; i < 12 && (renderer->ComposedDrawnLastFrame() < characters.size() ||
                                   renderer->ComposedPending() > 0);
             ++i)
            Frame();
        return renderer->ComposedDrawnLastFrame() == characters.size() && renderer->ComposedPending() == 0;
    }

    std::vector<SpriteRef> eyeFrames;
    std::vector<Object*> characters;
    std::vector<Picture*> eyes;
};

// The looks a blink goes through are composed with the look itself, so the
// blink draws composed pictures only; and each swap of one composed picture
// for another draws just the eyes.
TEST_F(ComposedBlinkTest, ABlinkFindsItsLooksComposedAndRedrawsOnlyTheEyes) {
    ASSERT_TRUE(SettleAll());
    // Each character's look, and its look with each other eye picture.
    EXPECT_EQ(renderer->ComposedPictureCount(), 3u * 3u);
    const size_t made = renderer->ComposedPicturesMade();
    // One eye's box widened by two pixels each way, for each character; where
    // both pictures of a swap leave clear margins, less.
    const double eyesShare = 3.0 * (27 + 4) * (15 + 4) / (200.0 * 200.0);
    int within = 0;
    for (size_t frame : {1, 2, 1, 0, 1, 2, 1, 0}) {
        SCOPED_TRACE(frame);
        ShowEyes(frame);
        const double share = Frame();
        EXPECT_EQ(renderer->ComposedDrawnLastFrame(), 3u);
        EXPECT_GT(share, 0);
        EXPECT_LE(share, eyesShare);
        if (share < 0.9 * eyesShare) ++within;
    }
    EXPECT_GE(within, 4) << "the swaps between the first two eyes damage only where they show";
    EXPECT_EQ(renderer->ComposedPicturesMade(), made);
}

// A swap that changes a look's box, or comes with a move: the partial frame
// is still the full frame, and a move damages the whole boxes.
TEST_F(ComposedBlinkTest, ASwapThatGrowsTheBoxOrMovesTheCopyIsDrawnExactly) {
    Object* hat = characters[0]->Child(2);
    ASSERT_TRUE(SettleAll());
    // The hat raised past the top of the look, then composed too.
    hat->localPosition.y += 14;
    Frame();
    ASSERT_TRUE(SettleAll());
    const double hatShare = 2.0 * (20 + 4) * (20 + 4 + 14) / (200.0 * 200.0);
    for (int round = 0; round < 2; ++round) {
        hat->localPosition.y -= 14;  // the box shrinks
        EXPECT_LE(Frame(), hatShare);
        EXPECT_EQ(renderer->ComposedDrawnLastFrame(), 3u);
        hat->localPosition.y += 14;  // and grows
        EXPECT_LE(Frame(), hatShare);
        EXPECT_EQ(renderer->ComposedDrawnLastFrame(), 3u);
    }
    // A blink while one copy moves by whole pixels: its old and new places
    // are drawn whole.
    ShowEyes(2);
    characters[1]->localPosition.x -= 3;
    characters[1]->localPosition.y += 2;
    const double share = Frame();
    EXPECT_EQ(renderer->ComposedDrawnLastFrame(), 3u);
    EXPECT_GT(share, 60.0 * 60.0 / (200.0 * 200.0));
    // A blink while one copy goes and comes back, the others swapping around it.
    ShowEyes(1);
    characters[0]->SetActive(false);
    Frame();
    EXPECT_EQ(renderer->ComposedDrawnLastFrame(), 2u);
    ShowEyes(0);
    characters[0]->SetActive(true);
    Frame();
    EXPECT_EQ(renderer->ComposedDrawnLastFrame(), 3u);
}

// The looks made ahead are counted with the pictures and let go with them.
TEST_F(ComposedBlinkTest, LooksMadeAheadAreCountedAndLetGo) {
    ASSERT_TRUE(SettleAll());
    EXPECT_GE(renderer->CachedPictureBytes(), 9u * 60 * 60 * 4);
    for (Object* c : characters) c->SetActive(false);
    Draw(static_cast<int>(Renderer::kPictureKeepFrames) + 61);
    EXPECT_EQ(renderer->ComposedPictureCount(), 0u);
    EXPECT_EQ(renderer->CachedPictureBytes(), 0u);
}

}  // namespace
