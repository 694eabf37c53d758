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
// A 45 fps frame has 22 ms. The headless (software) renderer is used unless
// VELUMI_BENCH_WINDOW=1 asks for the window's renderer (under a display, e.g.
// Xvfb). Run it on the disk the player's data lives on (VELUMI_BENCH_DIR).

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Global.h"
#include "app/UIManager.h"
#include "character/SpriteManager.h"
#include "engine/App.h"
#include "engine/Cores.h"
#include "engine/KeyValueStore.h"
#include "engine/Renderer.h"
#include "engine/SqliteStore.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "persistence/UICharacterList.h"
#include "persistence/UICharacterListInfo.h"
#include "scenes/GameBoot.h"
#include "scenes/GameScene.h"
#include "support/StoreFolder.h"

namespace {

struct SlotScene {
    StoreFolder folder;
    std::unique_ptr<engine::App> app;
    UIManager* screens = nullptr;

    SlotScene() {
        engine::AppOptions options;
        const char* window = std::getenv("VELUMI_BENCH_WINDOW");
        options.headless = !(window && std::string(window) == "1");
        options.width = 1080;
        options.height = 1920;
        app = std::make_unique<engine::App>(options);
        engine::KeyValueStore::SetCurrent(std::make_unique<engine::SqliteStore>(folder.StorePath()));
        Global::PrepareSavedData();
        GameScene::Register();
        app->GetWorld().LoadSceneNow(GameScene::kName);
        screens = UIManager::_uiManager;

        // A dressed character with 10 accessories in every slot.
        GameBoot::DressSample();
        SpriteManager* model = SpriteManager::_incetance;
        for (int item : {8, 11, 14, 17, 20, 23, 26, 29, 32}) model->SetClickItem(PartsType::ACC, item);
        model->SetClickItem(PartsType::CLOTH_OUTER, 6);
        for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) SpriteData::SetCharacterSave(slot);

        // Once open and closed, so that the pictures are loaded as in play.
        screens->ShowCharacterList();
        for (int i = 0; i < 3; ++i) app->Frame();
        screens->HideCharacterList();
        app->Frame();
    }
    ~SlotScene() {
        app.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
    }
};

void BM_OpenSlotList(benchmark::State& state) {
    SlotScene scene;
    for (auto _ : state) {
        scene.screens->ShowCharacterList();
        scene.app->Frame();
        state.PauseTiming();
        scene.screens->HideCharacterList();
        scene.app->Frame();
        state.ResumeTiming();
    }
    state.counters["accessories"] = static_cast<double>(SpriteManager::lst_iCurrentAccPartsIndex.size());
    state.counters["cores"] = engine::UsableCores();
    state.counters["objects"] = static_cast<double>(scene.app->GetWorld().LiveObjectCount());
}
BENCHMARK(BM_OpenSlotList)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SlotListRedrawn(benchmark::State& state) {
    SlotScene scene;
    scene.screens->ShowCharacterList();
    for (int i = 0; i < 3; ++i) scene.app->Frame();
    for (auto _ : state) {
        scene.app->GetRenderer().Invalidate();
        scene.app->Frame();
    }
    state.counters["cores"] = engine::UsableCores();
    state.counters["objects"] = static_cast<double>(scene.app->GetWorld().LiveObjectCount());
}
BENCHMARK(BM_SlotListRedrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SlotListPopupFrame(benchmark::State& state) {
    SlotScene scene;
    scene.screens->ShowCharacterList();
    for (int i = 0; i < 3; ++i) scene.app->Frame();
    UICharacterList* list = scene.screens->_uiCharacterList.Get();
    int slot = 0;
    for (auto _ : state) {
        scene.screens->ShowCharacterList_LoadPopup(list->Entry(slot++ % SpriteData::kSlotCount + 1));
        scene.app->Frame();
        state.PauseTiming();
        if (engine::Object* popup = scene.screens->g_CharacterListLoadPopup.Get()) popup->SetActive(false);
        scene.app->Frame();
        state.ResumeTiming();
    }
    state.counters["cores"] = engine::UsableCores();
}
BENCHMARK(BM_SlotListPopupFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SlotListPopupOpen(benchmark::State& state) {
    SlotScene scene;
    engine::World& world = scene.app->GetWorld();
    engine::Renderer& renderer = scene.app->GetRenderer();
    const char* window = std::getenv("VELUMI_BENCH_WINDOW");
    const bool windowed = window && std::string(window) == "1";
    // A step of the world and the present, without the app's wait for the next frame's time.
    auto frame = [&] {
        world.Step();
        if (windowed && scene.app->DrewFrame()) SDL_RenderPresent(renderer.Sdl());
    };
    scene.screens->ShowCharacterList();
    for (int i = 0; i < 3; ++i) frame();
    UICharacterList* list = scene.screens->_uiCharacterList.Get();
    auto open = [&](int slot) {
        scene.screens->ShowCharacterList_LoadPopup(list->Entry(slot % SpriteData::kSlotCount + 1));
    };
    open(0);
    frame();
    int frames = 0, drawn = 0;
    double damaged = 0;
    for (auto _ : state) {
        if (++frames % 45 == 0) {
            state.PauseTiming();
            if (engine::Object* popup = scene.screens->g_CharacterListLoadPopup.Get())
                popup->SetActive(false);
            frame();
            open(frames / 45);
            state.ResumeTiming();
        }
        frame();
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
    scene.app->Frame();
    UICharacterList* list = scene.screens->_uiCharacterList.Get();
    const int before = engine::KeyValueStore::Current().CommitCount();
    int slot = 0;
    for (auto _ : state) {
        UICharacterListInfo* entry = list->Entry(slot++ % SpriteData::kSlotCount + 1);
        scene.screens->ShowCharacterList_SavePopup(entry);
        scene.screens->ShowCharacterList_Save(false);
        scene.app->Frame();
    }
    state.counters["commits_per_save"] =
        static_cast<double>(engine::KeyValueStore::Current().CommitCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_SaveFromList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
