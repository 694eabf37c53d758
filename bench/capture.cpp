// What a capture costs the player, on the scenes the player captures, at
// 2160 x 3840 (a 1080 x 1920 screen at twice its size):
//
//  - Board: the basic studio full: 40 character copies (dressed, about 25
//    layers each), 100 decorations (their loops running), 20 text boxes
//    holding text, over a pattern background.
//  - Editor: the dressed character in the editor, tabs and item list.
//
// BM_CaptureWhilePlaying/scene/draw: the capture button pressed in the
//   running game, frames paced at 45 a second as the window paces them, until
//   the picture is on disk; draw:1 draws every frame in the headless software
//   renderer (with VELUMI_BENCH_WINDOW=1 under Xvfb: in the window, by its GL
//   renderer), draw:0 leaves the drawing to the window's GPU. Counters:
//   longest_frame_ms (the longest main-thread frame while the capture ran; a
//   frame has 22 ms), frames_over_22ms, the same for as many frames before the
//   press (idle_...), button_to_file_ms (wall clock from the press to the
//   file under its name). Scene 0 is the board, 1 the editor.
// BM_Snapshot/<scene>: the main thread's part alone (walking the scene,
//   laying out the texts at the capture's size).
// BM_Raster/<scene>: drawing the snapshot in bands on the cores this process
//   may use (wall clock), pictures the screen shows drawn from the pixels the
//   renderer decoded, the rest (thumbnails' full pictures) decoded; counter
//   cpu_ms: the CPU time of every thread of the process for one picture.
// BM_Png*/<scene>: the captured pixels to PNG bytes (counter bytes), each
//   showing what one choice of the game's writer gains:
//   Ours: the game's writer as captures use it (each row's filter chosen,
//     pieces packed by libdeflate at level 5 on the capture workers; wall
//     clock).
//   OursOneThread: the same on one thread: what the threads gain.
//   LibpngSameSettings: libpng choosing filters the same way at zlib level
//     5, one thread: what libdeflate gains over zlib.
//   LibpngDefault: libpng's own defaults (zlib level 6, filtered strategy),
//     one thread: the yardstick.
//   Libdeflate: every row Up-filtered and packed by libdeflate at level 5 as
//     one stream, one thread (the chunks around it left out): what choosing
//     each row's filter gains.
// BM_FramesWhileEncoding: frames of the board drawn in full while the encoder
//   works on one capture, beside the same frames with the encoder idle
//   (counter frame_ms for each): what the encoder's threads cost a frame.
//
// Counter cores: the cores this process may run on. Run pinned to two cores
// (taskset -c 0,1) and on all; say the load beside the figures.
#include <benchmark/benchmark.h>
#include <libdeflate.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/GameManager.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Capture.h"
#include "engine/CaptureRaster.h"
#include "engine/Cores.h"
#include "engine/PngEncoder.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "support/CaptureScenes.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The game lives until main ends, before the capture threads' statics go.
std::unique_ptr<CaptureScene> scene;

CaptureScene& Scene(int which) {
    static int made = -1;
    if (made != which) {
        scene.reset();  // one game at a time
        scene = std::make_unique<CaptureScene>(which == 0 ? CaptureScene::Kind::Board
                                                          : CaptureScene::Kind::Editor);
        made = which;
    }
    return *scene;
}

const char* Name(int which) {
    return which == 0 ? "board" : "editor";
}

// The captured pixels of a scene, made once.
const engine::CaptureImage& Pixels(int which) {
    static engine::CaptureImage images[2];
    if (images[which].Empty()) images[which] = Scene(which).CaptureNow();
    return images[which];
}

void Label(benchmark::State& state, int which) {
    state.SetLabel(Name(which));
    state.counters["cores"] = engine::UsableCores();
}

// Frames paced at 45 a second until done() or 20 s; the longest and how many ran over 22 ms.
template <class Done>
void PacedFrames(CaptureScene& scene, Done done, double& longest, int& over, int& frames) {
    const auto frameTime = std::chrono::microseconds(1000000 / 45);
    const auto begin = Clock::now();
    longest = 0;
    over = 0;
    frames = 0;
    while (!done() && Clock::now() - begin < std::chrono::seconds(20)) {
        const auto start = Clock::now();
        scene.app->Frame();
        const double ms = Ms(Clock::now() - start);
        longest = std::max(longest, ms);
        over += ms > 22.0 ? 1 : 0;
        ++frames;
        std::this_thread::sleep_until(start + frameTime);
    }
}

// Arg 1: 1 draws each frame with the headless software renderer (the whole
// frame as this machine makes it), 0 leaves drawing out (the window's GPU
// draws; what is left is the game's own step and the capture's part of it).
void BM_CaptureWhilePlaying(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    CaptureScene& scene = Scene(which);
    std::function<void()> draw = scene.app->GetWorld().onDraw;
    if (state.range(1) == 0) scene.app->GetWorld().onDraw = nullptr;
    double longest = 0, idleLongest = 0, toFile = 0;
    int over = 0, frames = 0, idleOver = 0, idleFrames = 0;
    for (auto _ : state) {
        scene.ClearPictures();
        // The same scene without a capture, as long: the frames' own cost.
        int n = 0;
        PacedFrames(
            scene, [&] { return n++ >= std::max(frames, 20); }, idleLongest, idleOver, idleFrames);
        const auto pressed = Clock::now();
        scene.game->SetCaptureByCamera();
        PacedFrames(
            scene, [&] { return scene.PictureWritten(); }, longest, over, frames);
        toFile = Ms(Clock::now() - pressed);
        // The controls come back a moment later; the next press needs them.
        for (int i = 0; i < 10; ++i) scene.app->Frame();
        state.SetIterationTime(toFile / 1000);
    }
    scene.app->GetWorld().onDraw = draw;
    Label(state, which);
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_over_22ms"] = over;
    state.counters["idle_longest_frame_ms"] = idleLongest;
    state.counters["idle_frames_over_22ms"] = idleOver;
    state.counters["button_to_file_ms"] = toFile;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_CaptureWhilePlaying)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"scene", "draw"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_Snapshot(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    CaptureScene& scene = Scene(which);
    size_t draws = 0;
    for (auto _ : state) {
        engine::CaptureSnapshot shot = engine::Capture::Snapshot(*engine::Camera::Main(), 2160, 3840);
        draws = shot.draws.size();
        benchmark::DoNotOptimize(shot.draws.data());
    }
    Label(state, which);
    state.counters["draws"] = static_cast<double>(draws);
    (void)scene;
}
BENCHMARK(BM_Snapshot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The CPU time of every thread of the process so far.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_Raster(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    Scene(which);
    engine::CaptureSnapshot shot = engine::Capture::Snapshot(*engine::Camera::Main(), 2160, 3840);
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) {
        engine::CaptureImage image = engine::CaptureRaster::Draw(shot);
        benchmark::DoNotOptimize(image.rgb.data());
    }
    Label(state, which);
    state.counters["cpu_ms"] = (ProcessCpuMs() - cpuStart) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raster)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- PNG encoders on the same pixels ----

// The Up-filtered rows in one zlib stream by libdeflate (the chunks around
// it cost the same for every encoder and are left out).
size_t LibdeflateUpLevel5(const engine::CaptureImage& image, libdeflate_compressor* compressor) {
    const size_t stride = static_cast<size_t>(image.width) * 3;
    std::vector<uint8_t> rows((stride + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        uint8_t* out = rows.data() + (stride + 1) * static_cast<size_t>(y);
        const uint8_t* row = image.rgb.data() + stride * static_cast<size_t>(y);
        *out++ = 2;
        for (size_t i = 0; i < stride; ++i) out[i] = static_cast<uint8_t>(row[i] - (y ? row[i - stride] : 0));
    }
    std::vector<uint8_t> packed(libdeflate_zlib_compress_bound(compressor, rows.size()));
    return libdeflate_zlib_compress(compressor, rows.data(), rows.size(), packed.data(), packed.size());
}

template <class Encode>
void Png(benchmark::State& state, Encode encode) {
    const int which = static_cast<int>(state.range(0));
    const engine::CaptureImage& image = Pixels(which);
    size_t bytes = 0;
    for (auto _ : state) bytes = encode(image);
    Label(state, which);
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_PngOurs(benchmark::State& state) {
    Png(state, [](const engine::CaptureImage& i) { return engine::PngEncoder::EncodeToMemory(i).size(); });
}
void BM_PngLibpngDefault(benchmark::State& state) {
    Png(state, [](const engine::CaptureImage& i) {
        return engine::PngEncoder::EncodeToMemory(i, engine::PngEncoder::Speed::LibraryDefault).size();
    });
}
void BM_PngOursOneThread(benchmark::State& state) {
    Png(state, [](const engine::CaptureImage& i) {
        return engine::PngEncoder::EncodeToMemory(i, engine::PngEncoder::Speed::Fast, {.threads = 1}).size();
    });
}
void BM_PngLibpngSameSettings(benchmark::State& state) {
    Png(state, [](const engine::CaptureImage& i) {
        return engine::PngEncoder::EncodeWithLibpng(i, engine::PngEncoder::kLevel).size();
    });
}
void BM_PngLibdeflate(benchmark::State& state) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(5);
    Png(state, [compressor](const engine::CaptureImage& i) { return LibdeflateUpLevel5(i, compressor); });
    libdeflate_free_compressor(compressor);
}
BENCHMARK(BM_PngOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PngOursOneThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibpngDefault)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibpngSameSettings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngLibdeflate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- the encoder's effect on frames ----

// Frames of the board drawn in full (so each costs what a moving board
// costs), n of them; the mean time of one.
double BoardFrames(CaptureScene& scene, int n) {
    const auto start = Clock::now();
    for (int i = 0; i < n; ++i) {
        scene.app->GetRenderer().Invalidate();
        scene.app->Frame();
    }
    return Ms(Clock::now() - start) / n;
}

void BM_FramesWhileEncoding(benchmark::State& state) {
    CaptureScene& scene = Scene(0);
    const engine::CaptureImage& image = Pixels(0);
    const std::string path = (fs::temp_directory_path() / "velumi-bench-capture.png").string();
    double idle = 0, busy = 0;
    int during = 0;
    for (auto _ : state) {
        idle = BoardFrames(scene, 10);
        engine::PngEncoder::EncodeAsync(image, path, nullptr);
        const auto start = Clock::now();
        during = 0;
        double total = 0;
        while (engine::PngEncoder::Busy()) {
            total += BoardFrames(scene, 1);
            ++during;
        }
        busy = during ? total / during : 0;
        state.SetIterationTime(Ms(Clock::now() - start) / 1000);
    }
    fs::remove(path);
    state.counters["frame_ms_idle"] = idle;
    state.counters["frame_ms_encoding"] = busy;
    state.counters["frames_while_encoding"] = during;
    state.counters["cores"] = engine::UsableCores();
}
BENCHMARK(BM_FramesWhileEncoding)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    scene.reset();
    benchmark::Shutdown();
    return 0;
}
