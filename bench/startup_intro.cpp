// What the player waits for at start-up, in the headless (software) renderer
// at 1080 x 1920 on a store file:
//   IntroToFirstFrame   from starting the game to the first intro frame drawn:
//                       the store opened, the intro built (the slot set-up of a
//                       first start, or the 40 slots loaded for a returning
//                       player), the music started, the frame drawn.
//   StartToFirstGameFrame  from the start button press to the first frame of
//                       the game scene drawn: the whole editor built (18 lists
//                       of item buttons), its labels filled, the frame drawn.
// A 45 fps frame has 22 ms.

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/IntroManager.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "scenes/GameBoot.h"
#include "scenes/GameScene.h"
#include "support/StoreFolder.h"

namespace {

engine::AppOptions Screen() {
    engine::AppOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    return options;
}

// A returning player's store: set up, with every third slot saved.
void PrepareReturningStore(engine::App& app, const std::string& path) {
    GameBoot::Start(path);
    GameBoot::EnterGame([&app] { app.Frame(); });
    for (int slot = 1; slot <= 40; slot += 3) SpriteData::SetCharacterSave(slot);
    GameBoot::Stop();
}

void BM_IntroToFirstFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const bool firstStart = state.range(0) == 1;
    engine::App app(Screen());
    StoreFolder folder;
    const std::string path = folder.StorePath();
    if (!firstStart) PrepareReturningStore(app, path);
    for (auto _ : state) {
        if (firstStart) {
            state.PauseTiming();
            std::error_code ec;
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
            state.ResumeTiming();
        }
        GameBoot::Start(path);
        app.Frame();
        state.PauseTiming();
        GameBoot::Stop();
        state.ResumeTiming();
    }
    state.SetLabel(firstStart ? "first start" : "returning player");
}
BENCHMARK(BM_IntroToFirstFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToFirstGameFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::App app(Screen());
    StoreFolder folder;
    const std::string path = folder.StorePath();
    PrepareReturningStore(app, path);
    for (auto _ : state) {
        state.PauseTiming();
        GameBoot::Start(path);
        for (int n = 0; n < 10 * 45 && !GameBoot::PressStart(); ++n) app.Frame();
        state.ResumeTiming();
        // The press's frame ends with the scene replaced; the next one draws it.
        app.Frame();
        app.Frame();
        state.PauseTiming();
        if (engine::World::Current().SceneName() != GameScene::kName) state.SkipWithError("no game scene");
        GameBoot::Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstGameFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
