// Resident memory of the game over a tour of everything a player visits, in
// the real game scene at 1080 x 1920 with 40 full slots: every editor tab,
// the slot list, the basic studio with each of its lists and the special
// studio with each frame kind, each looked at for a second of frames once
// its pictures have come. The tour runs twice with ten seconds of a still
// editor after each. Counters, in MB:
//  - start: after the scene was built;
//  - peak: the most the process ever held (VmHWM);
//  - after_tour, after_rest: after the first tour and after the rest that follows;
//  - after_second_tour, end: the same for the second tour (no growth wanted);
//  - pictures_end: pixels the renderer holds as textures at the end;
//  - kept_pixels_end: of the same pictures, the decoded pixels kept beside
//    the textures for captures (a second copy of the full-size ones).
// The time shown is one whole run. Headless unless VELUMI_BENCH_WINDOW=1.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

// A line of /proc/self/status ("VmRSS:", "VmHWM:"), in MB.
double StatusMb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + std::strlen(key), nullptr) / 1024.0;
    return 0;
}

size_t PictureBytes(engine::Renderer& r) {
    return r.CachedPictureBytes();
}
size_t Pending(engine::Renderer& r) {
    return r.PicturesPending();
}

struct Tour {
    std::unique_ptr<engine::App> app;
    UIManager* screens = nullptr;

    Tour() {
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
        GameBoot::DressSample();
        SpriteManager* model = SpriteManager::_incetance;
        for (int item : {8, 11, 14, 17, 20, 23, 26, 29, 32}) model->SetClickItem(PartsType::ACC, item);
        model->SetClickItem(PartsType::CLOTH_OUTER, 6);
        for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) SpriteData::SetCharacterSave(slot);
    }
    ~Tour() {
        app.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->GetWorld().Step();
            if (Windowed()) SDL_RenderPresent(app->GetRenderer().Sdl());
        }
    }
    // Until the pictures have come, then a second of looking.
    void Look() {
        for (int i = 0; i < 5000 && Pending(app->GetRenderer()) > 0; ++i) Frames(1);
        Frames(45);
    }

    void Run() {
        Frames(3);
        for (int tab = 1; tab <= UIManager::kEditorTabCount; ++tab) {
            screens->SetBeautyList(tab);
            Frames(1);
            Look();
        }
        screens->ShowCharacterList();
        Frames(1);
        Look();
        screens->HideCharacterList();
        screens->GoStudioSelect_BASIC();
        Frames(1);
        Look();
        for (int tab = 1; tab < UIManager::kBasicTabCount; ++tab) {
            screens->SetBeautyList_BacicStudio(tab);
            Frames(1);
            Look();
        }
        screens->HideStudioBasic();
        Frames(2);
        screens->GoStudioSelect_SPECIAL();
        Frames(1);
        Look();
        for (int tab = 11; tab < UIManager::kSpecialTabCount; ++tab) {
            screens->SetBeautyList_SpecialStudio(tab);
            Frames(1);
            Look();
        }
        screens->HideStudioBasic();
        Frames(2);
        screens->SetBeautyList(1);
        Frames(1);
    }
};

void BM_MemoryTour(benchmark::State& state) {
    for (auto _ : state) {
        Tour tour;
        state.counters["start"] = StatusMb("VmRSS:");
        tour.Run();
        state.counters["after_tour"] = StatusMb("VmRSS:");
        tour.Frames(450);
        state.counters["after_rest"] = StatusMb("VmRSS:");
        tour.Run();
        state.counters["after_second_tour"] = StatusMb("VmRSS:");
        tour.Frames(450);
        state.counters["end"] = StatusMb("VmRSS:");
        state.counters["peak"] = StatusMb("VmHWM:");
        state.counters["pictures_end"] =
            static_cast<double>(PictureBytes(tour.app->GetRenderer())) / (1024.0 * 1024.0);
        state.counters["kept_pixels_end"] =
            static_cast<double>(tour.app->GetRenderer().KeptPixelBytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_MemoryTour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
