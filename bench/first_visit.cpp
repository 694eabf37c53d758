// The first visit of a list in the real game scene at 1080 x 1920: every
// editor tab, each list of the two studios, and the slot list with 40 full
// slots (the first tab of each screen opens with it: BM_FirstVisit_Studio
// covers the studios' and the game's start the editor's). A fresh game is started for each visit (its
// pictures never drawn), the list is opened and frames run until the last of its pictures is on screen. The
// time shown is the longest of those frames, from the opening one on: a 45 fps frame has 22 ms. Counters:
//  - frames: frames from the opening one until every picture had come;
//  - settled_ms: the time that took;
//  - opening_ms: the opening frame alone.
// The headless (software) renderer is used unless VELUMI_BENCH_WINDOW=1 asks
// for the window's renderer (under a display, e.g. Xvfb). Run it under
// `taskset -c 0,1` for a 2-core machine, and without for all the cores.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Global.h"
#include "app/UIManager.h"
#include "character/SpriteManager.h"
#include "engine/App.h"
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "scenes/GameBoot.h"
#include "scenes/GameScene.h"

namespace {

bool Windowed() {
    const char* window = std::getenv("VELUMI_BENCH_WINDOW");
    return window && std::string(window) == "1";
}

// Pictures asked for and not on screen yet.
size_t Pending(engine::Renderer& r) {
    return r.PicturesPending();
}

struct Game {
    std::unique_ptr<engine::App> app;
    UIManager* screens = nullptr;
    SpriteManager* model = nullptr;

    explicit Game(bool fullSlots) {
        engine::AppOptions options;
        options.headless = !Windowed();
        options.width = 1080;
        options.height = 1920;
        app = std::make_unique<engine::App>(options);
        engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
        Global::PrepareSavedData();
        GameScene::Register();
        app->GetWorld().SeedRandom(5);
        app->GetWorld().LoadSceneNow(GameScene::kName);
        screens = UIManager::_uiManager;
        model = SpriteManager::_incetance;
        GameBoot::DressSample();
        if (fullSlots) {
            for (int item : {8, 11, 14, 17, 20, 23, 26, 29, 32}) model->SetClickItem(PartsType::ACC, item);
            model->SetClickItem(PartsType::CLOTH_OUTER, 6);
            for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) SpriteData::SetCharacterSave(slot);
        }
        Settle();
    }
    ~Game() {
        app.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
    }

    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        app->GetWorld().Step();
        if (Windowed()) SDL_RenderPresent(app->GetRenderer().Sdl());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Frames until nothing is pending, then one more.
    void Settle() {
        for (int i = 0; i < 3 || (Pending(app->GetRenderer()) > 0 && i < 5000); ++i) Frame();
        Frame();
    }
};

void Visit(benchmark::State& state, bool fullSlots, const std::function<void(Game&)>& before,
           const std::function<void(Game&)>& open) {
    double frames = 0, settled = 0, opening = 0;
    for (auto _ : state) {
        Game game(fullSlots);
        if (before) {
            before(game);
            game.Settle();
        }
        open(game);
        double longest = 0, total = 0;
        int n = 0;
        do {
            const double t = game.Frame();
            if (n == 0) opening += t;
            longest = std::max(longest, t);
            total += t;
            ++n;
        } while (Pending(game.app->GetRenderer()) > 0 && n < 5000);
        frames += n;
        settled += total;
        state.SetIterationTime(longest);
    }
    const double k = 1.0 / static_cast<double>(state.iterations());
    state.counters["frames"] = frames * k;
    state.counters["settled_ms"] = settled * k * 1000;
    state.counters["opening_ms"] = opening * k * 1000;
}

void BM_FirstVisit_EditorTab(benchmark::State& state) {
    const int tab = static_cast<int>(state.range(0));
    Visit(state, false, nullptr, [tab](Game& g) { g.screens->SetBeautyList(tab); });
}
BENCHMARK(BM_FirstVisit_EditorTab)
    ->DenseRange(2, UIManager::kEditorTabCount)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FirstVisit_BasicStudioTab(benchmark::State& state) {
    const int tab = static_cast<int>(state.range(0));
    Visit(
        state, true, [](Game& g) { g.screens->GoStudioSelect_BASIC(); },
        [tab](Game& g) { g.screens->SetBeautyList_BacicStudio(tab); });
}
BENCHMARK(BM_FirstVisit_BasicStudioTab)
    ->DenseRange(2, UIManager::kBasicTabCount - 1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FirstVisit_SpecialStudioTab(benchmark::State& state) {
    const int tab = static_cast<int>(state.range(0));
    Visit(
        state, false, [](Game& g) { g.screens->GoStudioSelect_SPECIAL(); },
        [tab](Game& g) { g.screens->SetBeautyList_SpecialStudio(tab); });
}
BENCHMARK(BM_FirstVisit_SpecialStudioTab)
    ->DenseRange(12, UIManager::kSpecialTabCount - 1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The studios themselves: the board, its first list and the character strip.
void BM_FirstVisit_Studio(benchmark::State& state) {
    const bool basic = state.range(0) == 1;
    Visit(state, true, nullptr, [basic](Game& g) {
        if (basic)
            g.screens->GoStudioSelect_BASIC();
        else
            g.screens->GoStudioSelect_SPECIAL();
    });
}
BENCHMARK(BM_FirstVisit_Studio)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_FirstVisit_SlotList40(benchmark::State& state) {
    Visit(state, true, nullptr, [](Game& g) { g.screens->ShowCharacterList(); });
}
BENCHMARK(BM_FirstVisit_SlotList40)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
