#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/ComposedGroup.h"
#include "engine/Picture.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "support/GradientPicture.h"
#include "support/PutPicture.h"

using namespace engine;

namespace {

// The window of these tests: the screen scaled to it.
AppOptions WindowOptions() {
    AppOptions options;
    options.width = 720;
    options.height = 1280;
    return options;
}

// A window drawn by a renderer that is not SDL's software one.
bool HardwareStyle(App& app) {
    SDL_RendererInfo info{};
    return app.GetRenderer().Sdl() && SDL_GetRendererInfo(app.GetRenderer().Sdl(), &info) == 0 &&
           std::strcmp(info.name, "software") != 0;
}

// The camera of these tests, over a dark purple.
void AddCamera() {
    Camera* camera = Object::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 640;
    camera->backgroundColor = {0.2f, 0.1f, 0.3f, 1};
}

// A real window with the camera of these tests (run under a virtual
// display); Usable() is false where SDL draws it in software.
struct TestWindow {
    App app{WindowOptions()};
    Renderer& renderer = app.GetRenderer();
    World& world = app.GetWorld();
    TestWindow() { AddCamera(); }
    bool Usable() { return HardwareStyle(app); }
};

// A real window (run under a virtual display; skipped without one): the
// screen is scaled to the window, so clips land between the window's
// pixels, and each frame drawn in part, and presented, must still be the
// frame drawn in full, wherever the window keeps its frame.
void PartFramesAreFullFrames(bool texture) {
    TestWindow window;
    if (!window.Usable()) GTEST_SKIP() << "no hardware-style window renderer here";
    Renderer& renderer = window.renderer;
    World& world = window.world;
    if (texture) renderer.KeepWindowFramesIn(Renderer::WindowFrames::Texture);
    PutPicture("big", GradientPicture("big", 9, 13), {0, 0}, {700, 1200});
    PutPicture("mirrored", GradientPicture("m", 7, 5), {-150, 300}, {301.3f, 203.7f})->localScale = {-1, 1,
                                                                                                     1};
    PutPicture("turned", GradientPicture("t", 6, 6), {170, -200}, {250, 180})->localEulerAngles.z = 31;
    std::vector<Object*> masks;
    for (int i = 0; i < 6; ++i) {
        Object* mask = Object::Create("mask");
        mask->localPosition = {-240.0f + 97.3f * static_cast<float>(i),
                               -420.0f + 11.1f * static_cast<float>(i), 0};
        mask->size = {83.3f + static_cast<float>(i), 137.7f};
        mask->AddComponent<RectMask>();
        PutPicture("masked", GradientPicture("k", 5, 8), {7, -11}, {120, 180}, mask);
        masks.push_back(mask);
    }
    Object* mover = PutPicture("mover", Sprite::Solid("mover", 2, 2, 250, 250, 20), {-330, 600}, {23, 17});
    // Now and then a popup's shade over it all, opened over what is there.
    Object* shade = PutPicture("shade", Sprite::Solid("shade", 2, 2, 20, 10, 30), {0, 0}, {1400, 1400});
    shade->GetComponent<Picture>()->color.a = 0.45f;
    PutPicture("panel", GradientPicture("p", 6, 9), {10.5f, 20.25f}, {400, 300}, shade);
    shade->SetActive(false);

    ASSERT_TRUE(renderer.DrawFrame(world));
    int inPart = 0;
    for (int step = 0; step < 40; ++step) {
        mover->localPosition.x += 16.3f;
        mover->localPosition.y -= 29.7f;
        masks[static_cast<size_t>(step % 6)]->localPosition.y += 1.3f;
        if (step % 10 == 4 || step % 10 == 6) shade->SetActive(step % 10 == 4);
        ASSERT_TRUE(renderer.DrawFrame(world));
        if (renderer.DrawnShare() < 1) ++inPart;
        SDL_RenderPresent(renderer.Sdl());
        const CaptureImage part = renderer.ReadOutput();
        renderer.RedrawInFull();
        ASSERT_TRUE(part.rgb == renderer.ReadOutput().rgb) << "step " << step;
    }
    EXPECT_GT(inPart, 30);
    if (!texture) {
        // This machine's GL: a software one keeps its frames in the back buffer.
        using GetString = const unsigned char* (*)(unsigned);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const char* gl = getString ? reinterpret_cast<const char*>(getString(0x1F01)) : nullptr;
        if (gl && std::strstr(gl, "llvmpipe")) {
            EXPECT_EQ(renderer.WindowFramesKept(), Renderer::WindowFrames::BackBuffer);
        }
    }
}

}  // namespace

TEST(WindowRedraw, AFrameDrawnInPartIsTheFrameDrawnInFull) {
    for (bool texture : {false, true}) {
        SCOPED_TRACE(texture ? "frame kept in a texture" : "frame kept where the window's GL keeps it");
        PartFramesAreFullFrames(texture);
        if (HasFatalFailure() || IsSkipped()) return;
    }
}

// Characters drawn each from one composed picture, blinking, one of them
// growing its box and one moving by whole pixels: each swap of composed
// pictures drawn in part is the frame drawn in full.
TEST(WindowRedraw, ComposedCharactersSwappingTheirLooksAreDrawnExactly) {
    TestWindow window;
    if (!window.Usable()) GTEST_SKIP() << "no hardware-style window renderer here";
    Renderer& renderer = window.renderer;
    World& world = window.world;
    const std::vector<SpriteRef> eyeFrames{GradientPicture("eye0", 9, 5), GradientPicture("eye1", 5, 9),
                                           GradientPicture("eye2", 7, 7)};
    std::vector<Object*> characters, hats;
    std::vector<Picture*> eyes;
    for (int i = 0; i < 6; ++i) {
        Object* c = Object::Create("character");
        c->AddComponent<ComposedGroup>();
        c->localPosition = {-250.0f + 101 * static_cast<float>(i), -300.0f + 97.5f * static_cast<float>(i),
                            0};
        PutPicture("body", GradientPicture("body", 11, 17), {0, -20}, {120, 190}, c);
        hats.push_back(PutPicture("hat", GradientPicture("hat", 6, 4), {10, 80}, {70, 45}, c));
        Object* eye = PutPicture("eye", eyeFrames[0], {-6, 40}, {37, 19}, c);
        eyes.push_back(eye->GetComponent<Picture>());
        eyes.back()->alternatives = eyeFrames;
        characters.push_back(c);
    }
    auto frame = [&](const char* what) {
        ASSERT_TRUE(renderer.DrawFrame(world)) << what;
        const CaptureImage part = renderer.ReadOutput();
        renderer.RedrawInFull();
        ASSERT_TRUE(part.rgb == renderer.ReadOutput().rgb) << what;
    };
    auto settle = [&] {
        // The workers compose while the frames go on; a busy machine may keep them a while.
        const uint64_t giveUp = SDL_GetTicks64() + 30000;
        while (SDL_GetTicks64() < giveUp &&
               (renderer.ComposedDrawnLastFrame() < characters.size() || renderer.ComposedPending() > 0 ||
                renderer.PicturesPending() > 0)) {
            renderer.Invalidate();
            renderer.DrawFrame(world);
            SDL_Delay(2);
        }
        ASSERT_EQ(renderer.ComposedDrawnLastFrame(), characters.size());
    };
    settle();
    hats[2]->localPosition.y += 40;  // past the top of its look
    renderer.DrawFrame(world);
    settle();
    int inPart = 0;
    for (size_t step = 0; step < 12; ++step) {
        for (Picture* eye : eyes) eye->sprite = eyeFrames[(step + 1) % 3];
        hats[2]->localPosition.y += step % 2 ? 40 : -40;
        if (step == 7) characters[4]->localPosition.x += 5;
        frame("a swap");
        EXPECT_EQ(renderer.ComposedDrawnLastFrame(), characters.size()) << "step " << step;
        if (renderer.DrawnShare() < 1) ++inPart;
    }
    EXPECT_EQ(inPart, 12);
}

// Big pictures standing still under a small one that moves now and then, in
// a window scaled to its size: once the still ones are in the underlay, each
// frame drawn in part (and presented) copies them from it to the pixel, and
// is the frame drawn in full.
TEST(WindowRedraw, TheStillPicturesAreCopiedFromTheUnderlayToThePixel) {
    TestWindow window;
    if (!window.Usable()) GTEST_SKIP() << "no hardware-style window renderer here";
    Renderer& renderer = window.renderer;
    World& world = window.world;
    for (int i = 0; i < 4; ++i)
        PutPicture("still", GradientPicture("s", 9 + i, 13), {-40.3f + 31 * static_cast<float>(i), 20.7f},
                   {650.5f, 1100.3f});
    Object* badge = PutPicture("badge", GradientPicture("b", 5, 6), {-200.5f, 300.25f}, {90.5f, 70});
    Object* mover = PutPicture("mover", Sprite::Solid("mover", 2, 2, 250, 250, 20), {-330, 600}, {23, 17});
    size_t most = 0;
    for (int step = 0; step < 3 * static_cast<int>(Renderer::kUnderlaySettleFrames) + 30; ++step) {
        if (step % 3 == 0) {
            mover->localPosition.x += 16.3f;
            mover->localPosition.y -= 29.7f;
        }
        if (step == 120) badge->localPosition.x += 7.3f;  // in place, among the still ones
        if (!renderer.DrawFrame(world)) continue;
        SDL_RenderPresent(renderer.Sdl());
        most = std::max(most, renderer.UnderlayDraws());
        const CaptureImage part = renderer.ReadOutput();
        renderer.RedrawInFull();
        ASSERT_TRUE(part.rgb == renderer.ReadOutput().rgb) << "step " << step;
    }
    EXPECT_GE(most, 6u);
    EXPECT_GE(renderer.UnderlayDraws(), 6u);
}

// Pictures mostly clear around what they show, bobbing by fractions of a
// pixel in a window scaled to its size: they are cut to where their texels
// reach, in the window's own pixels; each frame drawn in part (and
// presented) is the frame drawn in full, and that is the frame of the
// pictures drawn whole.
TEST(WindowRedraw, MostlyClearPicturesAreCutToWhereTheyShow) {
    TestWindow window;
    if (!window.Usable()) GTEST_SKIP() << "no hardware-style window renderer here";
    Renderer& renderer = window.renderer;
    World& world = window.world;
    PutPicture("big", GradientPicture("big", 9, 13), {0, 0}, {700, 1200});
    std::vector<Object*> padded;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "deco" + std::to_string(i);
        padded.push_back(PutPicture(
            name.c_str(), PaddedGradient(name.c_str(), 5 + i, 4 + i % 3, 2 + i, 7 - i % 4, 9 - i, 1 + i % 5),
            {-260.0f + 71.3f * static_cast<float>(i), -400.0f + 103.7f * static_cast<float>(i)},
            {150.5f + 9 * static_cast<float>(i), 121.25f}));
        if (i % 3 == 1) padded.back()->localScale = {-1, 1, 1};
        if (i == 5) padded.back()->localEulerAngles.z = 21;
    }
    ASSERT_TRUE(renderer.DrawFrame(world));
    int inPart = 0;
    for (int step = 0; step < 24; ++step) {
        for (size_t k = 0; k < padded.size(); ++k)
            padded[k]->localPosition.y += (step % 6 < 3 ? 0.71f : -0.71f) * static_cast<float>(1 + k % 3);
        ASSERT_TRUE(renderer.DrawFrame(world));
        if (renderer.DrawnShare() < 1) ++inPart;
        SDL_RenderPresent(renderer.Sdl());
        const CaptureImage part = renderer.ReadOutput();
        renderer.RedrawInFull();
        ASSERT_TRUE(part.rgb == renderer.ReadOutput().rgb) << "step " << step;
        if (step % 8 == 7) {
            // Cut to where they show, they look as drawn whole.
            renderer.SetCutToShown(false);
            ASSERT_TRUE(renderer.DrawFrame(world));
            ASSERT_TRUE(part.rgb == renderer.ReadOutput().rgb) << "whole, step " << step;
            renderer.SetCutToShown(true);
        }
    }
    EXPECT_EQ(inPart, 22);
}
