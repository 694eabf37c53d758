// Drawing 1,000 pictures on the 1080x1920 headless screen, against a bare loop
// of the same SDL calls (recorded from the renderer's frame): the renderer's
// own cost is the ratio. Two mixes:
//  - Tinted: every picture tinted and at 80% alpha, the slowest path SDL has
//    (a synthetic worst case, kept to watch that path);
//  - EditorMix: tints as the dressed editor has them: 2 pictures in 324
//    tinted and faded, the rest drawn at full strength, a third of them opaque.
// Every frame is drawn in full (the renderer is told the output changed).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>

#include "engine/Camera.h"
#include "engine/Cores.h"
#include "engine/Picture.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "support/SdlRecorder.h"

using namespace engine;

namespace {

constexpr int kPictures = 1000;

enum class Mix { Tinted, EditorMix };

struct Scene {
    World world;
    std::unique_ptr<Renderer> renderer;
    std::vector<SpriteRef> sprites;

    explicit Scene(Mix mix) {
        renderer = Renderer::CreateOffscreen(1080, 1920);
        Object::Create("Camera")->AddComponent<Camera>();
        std::mt19937 rng(7);
        // Pictures with soft edges, so that none is a plain rectangle of one colour.
        for (int i = 0; i < 8; ++i) {
            std::vector<uint8_t> rgba(64 * 64 * 4);
            const bool opaque = mix == Mix::EditorMix && i % 3 == 0;
            for (int p = 0; p < 64 * 64; ++p) {
                const int x = p % 64, y = p / 64;
                rgba[p * 4 + 0] = static_cast<uint8_t>(x * 4);
                rgba[p * 4 + 1] = static_cast<uint8_t>(y * 4);
                rgba[p * 4 + 2] = static_cast<uint8_t>(40 * i);
                rgba[p * 4 + 3] = opaque ? 255 : static_cast<uint8_t>(std::min(255, 8 * std::min(x, y)));
            }
            sprites.push_back(Sprite::FromPixels("s" + std::to_string(i), 64, 64, std::move(rgba)));
        }
        for (int i = 0; i < kPictures; ++i) {
            Object* o = Object::Create("p");
            o->localPosition = {static_cast<float>(rng() % 680) - 340, static_cast<float>(rng() % 1240) - 620,
                                0};
            o->size = {40, 40};
            auto* p = o->AddComponent<Picture>();
            p->sprite = sprites[i % sprites.size()];
            const Color tinted{(rng() % 256) / 255.0f, (rng() % 256) / 255.0f, (rng() % 256) / 255.0f, 0.8f};
            p->color = mix == Mix::Tinted || i % 162 == 0 ? tinted : Color{1, 1, 1, 1};
        }
    }
};

void RendererFrame(benchmark::State& state, Mix mix) {
    Scene scene(mix);
    scene.renderer->DrawFrame(scene.world);
    for (auto _ : state) {
        scene.renderer->Invalidate();
        scene.renderer->DrawFrame(scene.world);
    }
    state.counters["cores"] = UsableCores();
}

// The SDL calls of one frame of the same scene, recorded on their way to SDL
// and replayed with no renderer around them.
void BareSdlLoop(benchmark::State& state, Mix mix) {
    Scene scene(mix);
    scene.renderer->DrawFrame(scene.world);
    scene.renderer->Invalidate();
    bench::StartRecording();
    scene.renderer->DrawFrame(scene.world);
    bench::StopRecording();
    for (auto _ : state) bench::Replay(scene.renderer->Sdl());
    state.counters["cores"] = UsableCores();
    state.counters["sdl_calls"] = static_cast<double>(bench::RecordedCalls());
}

void BM_RendererFrame_Tinted(benchmark::State& state) {
    RendererFrame(state, Mix::Tinted);
}
void BM_BareSdlLoop_Tinted(benchmark::State& state) {
    BareSdlLoop(state, Mix::Tinted);
}
void BM_RendererFrame_EditorMix(benchmark::State& state) {
    RendererFrame(state, Mix::EditorMix);
}
void BM_BareSdlLoop_EditorMix(benchmark::State& state) {
    BareSdlLoop(state, Mix::EditorMix);
}
BENCHMARK(BM_RendererFrame_Tinted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlLoop_Tinted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RendererFrame_EditorMix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlLoop_EditorMix)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
