// The slot window as the player meets it with all 40 slots full, each a
// dressed character with 10 accessories, in the real game scene at 1080 x 1920:
//  - BM_OpenSlotList: the frame in which the window opens (the list paints all
//    40 previews from the slots, then the frame is drawn);
//  - BM_SlotListRedrawn: the open list with its 40 previews drawn in full
//    each frame (nothing else happens): what drawing the list costs;
//  - BM_SlotListPopupFrame: the frame in which the load question opens over
//    the open list (the shade and the popup over the 40 previews);
//  - BM_SlotListPopupOpen: the frames that follow while the question stays
//    open, as played (a frame is drawn only where something changed, and not
//    at all when nothing did), the question closed and opened again off the
//    clock every second so that its opening counts; "drawn" is the share of
//    frames drawn, "damaged" the share of the screen a drawn frame drew;
//  - BM_SaveFromList: an overwrite from the list, confirmed: the save (one
//    commit, synced to disk), the list rebuilt, and the next frame drawn.
// Each preview that stands still is drawn from one picture composed from its
// layers ("composed" counts those of the last frame);
// VELUMI_BENCH_COMPOSE=0 draws them layer by layer, for the figures before.
// A 45 fps frame has 22 ms. The headless (software) renderer is used unless
// VELUMI_BENCH_WINDOW=1 asks for the window's renderer (under a display, e.g.
// Xvfb). Run it on the disk the player's data lives on (VELUMI_BENCH_DIR).

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Cores.h"
#include "engine/SqliteStore.h"
#include "persistence/UICharacterList.h"
#include "persistence/UICharacterListInfo.h"
#include "support/BenchGame.h"
#include "support/StoreFolder.h"

namespace {

// The store file lives in a folder of its own, made before the game and
// removed after it.
struct SlotStore {
    StoreFolder folder;
};

struct SlotScene : SlotStore, BenchGame {
    SlotScene() : BenchGame(true, std::make_unique<engine::SqliteStore>(folder.StorePath())) {
        // VELUMI_BENCH_COMPOSE=0: the previews drawn layer by layer, for the figures before.
        const char* compose = std::getenv("VELUMI_BENCH_COMPOSE");
        Renderer().SetComposing(!(compose && std::string(compose) == "0"));
        // Once open and closed, so that the pictures are loaded as in play.
        screens->ShowCharacterList();
        Settle();
        screens->HideCharacterList();
        Frames(1);
    }
};

void BM_OpenSlotList(benchmark::State& state) {
    SlotScene scene;
    double quads = 0;
    for (auto _ : state) {
        scene.screens->ShowCharacterList();
        scene.Frames(1);
        state.PauseTiming();
        quads += static_cast<double>(scene.Renderer().QuadsDrawnLastFrame());
        scene.screens->HideCharacterList();
        scene.Frames(1);
        state.ResumeTiming();
    }
    state.counters["quads"] = quads / static_cast<double>(state.iterations());
    state.counters["accessories"] = static_cast<double>(SpriteManager::lst_iCurrentAccPartsIndex.size());
    state.counters["cores"] = engine::UsableCores();
    state.counters["objects"] = static_cast<double>(scene.app->GetWorld().LiveObjectCount());
}
BENCHMARK(BM_OpenSlotList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SlotListRedrawn(benchmark::State& state) {
    SlotScene scene;
    scene.screens->ShowCharacterList();
    scene.Settle();
    for (auto _ : state) {
        scene.app->GetRenderer().Invalidate();
        scene.Frames(1);
    }
    state.counters["composed"] = static_cast<double>(scene.Renderer().ComposedDrawnLastFrame());
    state.counters["cores"] = engine::UsableCores();
    state.counters["objects"] = static_cast<double>(scene.app->GetWorld().LiveObjectCount());
    state.counters["covered_draws"] = static_cast<double>(scene.app->GetRenderer().DrawsCoveredLastFrame());
}
BENCHMARK(BM_SlotListRedrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SlotListPopupFrame(benchmark::State& state) {
    SlotScene scene;
    scene.screens->ShowCharacterList();
    scene.Settle();
    UICharacterList* list = scene.screens->_uiCharacterList.Get();
    int slot = 0;
    for (auto _ : state) {
        scene.screens->ShowCharacterList_LoadPopup(list->Entry(slot++ % SpriteData::kSlotCount + 1));
        scene.Frames(1);
        state.PauseTiming();
        if (engine::Object* popup = scene.screens->g_CharacterListLoadPopup.Get()) popup->SetActive(false);
        scene.Frames(1);
        state.ResumeTiming();
    }
    state.counters["cores"] = engine::UsableCores();
}
BENCHMARK(BM_SlotListPopupFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SlotListPopupOpen(benchmark::State& state) {
    SlotScene scene;
    engine::Renderer& renderer = scene.Renderer();
    scene.screens->ShowCharacterList();
    scene.Settle();
    UICharacterList* list = scene.screens->_uiCharacterList.Get();
    auto open = [&](int slot) {
        scene.screens->ShowCharacterList_LoadPopup(list->Entry(slot % SpriteData::kSlotCount + 1));
    };
    open(0);
    scene.Frames(1);
    int frames = 0, drawn = 0;
    double damaged = 0;
    for (auto _ : state) {
        if (++frames % 45 == 0) {
            state.PauseTiming();
            if (engine::Object* popup = scene.screens->g_CharacterListLoadPopup.Get())
                popup->SetActive(false);
            scene.Frames(1);
            open(frames / 45);
            state.ResumeTiming();
        }
        scene.Frames(1);
        if (scene.app->DrewFrame()) {
            ++drawn;
            damaged += renderer.DrawnShare();
        }
    }
    state.counters["drawn"] = static_cast<double>(drawn) / std::max(frames, 1);
    state.counters["damaged"] = damaged / std::max(drawn, 1);
    state.counters["cores"] = engine::UsableCores();
}
BENCHMARK(BM_SlotListPopupOpen)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

void BM_SaveFromList(benchmark::State& state) {
    SlotScene scene;
    scene.screens->ShowCharacterList();
    scene.Frames(1);
    UICharacterList* list = scene.screens->_uiCharacterList.Get();
    const int before = engine::KeyValueStore::Current().CommitCount();
    int slot = 0;
    for (auto _ : state) {
        UICharacterListInfo* entry = list->Entry(slot++ % SpriteData::kSlotCount + 1);
        scene.screens->ShowCharacterList_SavePopup(entry);
        scene.screens->ShowCharacterList_Save(false);
        scene.Frames(1);
    }
    state.counters["commits_per_save"] =
        static_cast<double>(engine::KeyValueStore::Current().CommitCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_SaveFromList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
