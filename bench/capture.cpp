// A capture at 2160x3840 of a picture with a few hundred sprites, its PNG
// encoding against libpng's defaults, and the frames the loop keeps running
// while the encoder thread works.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <random>

#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/Picture.h"
#include "engine/PngEncoder.h"
#include "engine/Renderer.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Round shapes with soft edges: flat colours with a dark outline, like the
// game's cut-out art, or shaded (a harder case for the Up filter).
SpriteRef Blob(int seed, bool shaded) {
    const int n = 128;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    std::mt19937 rng(seed);
    uint8_t r = rng() % 256, g = rng() % 256, b = rng() % 256;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x - n / 2.0f) / (n / 2.0f), dy = (y - n / 2.0f) / (n / 2.0f);
            float d = std::sqrt(dx * dx + dy * dy);
            float shade = shaded ? 1.0f - 0.4f * (dx + dy + 2) / 4 : d > 0.85f ? 0.3f : 1.0f;
            float a = std::clamp((1.0f - d) * 8, 0.0f, 1.0f);
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = static_cast<uint8_t>(r * shade);
            p[1] = static_cast<uint8_t>(g * shade);
            p[2] = static_cast<uint8_t>(b * shade);
            p[3] = static_cast<uint8_t>(a * 255);
        }
    return Sprite::FromPixels("blob" + std::to_string(seed), n, n, std::move(px));
}

struct Board {
    World world;
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;

    explicit Board(bool shaded) {
        renderer = Renderer::CreateOffscreen(1080, 1920);
        camera = Object::Create("Camera")->AddComponent<Camera>();
        std::mt19937 rng(3);
        std::vector<SpriteRef> sprites;
        for (int i = 0; i < 24; ++i) sprites.push_back(Blob(i, shaded));
        for (int i = 0; i < 300; ++i) {
            Object* o = Object::Create("s");
            o->localPosition = {static_cast<float>(rng() % 700) - 350, static_cast<float>(rng() % 1260) - 630,
                                0};
            float size = 40 + static_cast<float>(rng() % 120);
            o->size = {size, size};
            o->localEulerAngles.z = static_cast<float>(rng() % 360);
            o->AddComponent<Picture>()->sprite = sprites[i % sprites.size()];
        }
        world.onDraw = [this] { renderer->DrawFrame(world); };
    }
};

Board& TheBoard() {
    static Board board(false);
    return board;
}

const CaptureImage& TheCapture(bool shaded = false) {
    static CaptureImage flat =
        TheBoard().renderer->CaptureCamera(TheBoard().world, *TheBoard().camera, 2160, 3840);
    if (!shaded) return flat;
    static CaptureImage shadedImage = [] {
        Board b(true);
        return b.renderer->CaptureCamera(b.world, *b.camera, 2160, 3840);
    }();
    return shadedImage;
}

void BM_Capture2160x3840(benchmark::State& state) {
    Board& b = TheBoard();
    for (auto _ : state) {
        CaptureImage img = b.renderer->CaptureCamera(b.world, *b.camera, 2160, 3840);
        benchmark::DoNotOptimize(img.rgb.data());
    }
}
BENCHMARK(BM_Capture2160x3840)->Unit(benchmark::kMillisecond);

void Encode(benchmark::State& state, PngEncoder::Speed speed, bool shaded) {
    const CaptureImage& img = TheCapture(shaded);
    size_t bytes = 0;
    for (auto _ : state) bytes = PngEncoder::EncodeToMemory(img, speed).size();
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_PngFast(benchmark::State& state) {
    Encode(state, PngEncoder::Speed::Fast, false);
}
void BM_PngLibraryDefault(benchmark::State& state) {
    Encode(state, PngEncoder::Speed::LibraryDefault, false);
}
void BM_PngFastShaded(benchmark::State& state) {
    Encode(state, PngEncoder::Speed::Fast, true);
}
void BM_PngLibraryDefaultShaded(benchmark::State& state) {
    Encode(state, PngEncoder::Speed::LibraryDefault, true);
}
BENCHMARK(BM_PngFast)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngLibraryDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngFastShaded)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngLibraryDefaultShaded)->Unit(benchmark::kMillisecond);

// Headless frames (step and draw at 1080x1920) run while one capture encodes
// with the fast writer; Fast times are wall clock, its bands run on several cores.
void BM_FramesWhileEncoding(benchmark::State& state) {
    Board& b = TheBoard();
    const CaptureImage& img = TheCapture();
    std::string path = (std::filesystem::temp_directory_path() / "velumi-bench-capture.png").string();
    double frames = 0, frameMs = 0;
    for (auto _ : state) {
        bool done = false;
        PngEncoder::EncodeAsync(img, path, [&](bool) { done = true; });
        int n = 0;
        auto start = std::chrono::steady_clock::now();
        while (!done) {
            b.world.Step();
            ++n;
        }
        frames = n;
        frameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / n;
    }
    // The answer comes at the start of a frame, so two frames is the least.
    state.counters["frames"] = frames;
    state.counters["ms_per_frame"] = frameMs;
    std::filesystem::remove(path);
}
BENCHMARK(BM_FramesWhileEncoding)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
