#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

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

// The real game scene at 1080 x 1920, as the frame benchmarks start it. The
// headless (software) renderer is used unless VELUMI_BENCH_WINDOW=1 asks for
// the window's renderer (under a display, e.g. Xvfb); a windowed frame that
// drew is presented, as in play, so its time counts the driver's too.
inline bool BenchWindowed() {
    const char* window = std::getenv("VELUMI_BENCH_WINDOW");
    return window && std::string(window) == "1";
}

struct BenchGame {
    std::unique_ptr<engine::App> app;
    UIManager* screens = nullptr;
    SpriteManager* model = nullptr;
    double loadSeconds = 0;  // building the game scene

    // With fullSlots every one of the 40 slots holds the dressed sample
    // character with 10 accessories and an outer cloth.
    explicit BenchGame(bool fullSlots, std::unique_ptr<engine::KeyValueStore> store = nullptr) {
        engine::AppOptions options;
        options.headless = !BenchWindowed();
        options.width = 1080;
        options.height = 1920;
        app = std::make_unique<engine::App>(options);
        engine::KeyValueStore::SetCurrent(store ? std::move(store) : std::make_unique<engine::MemoryStore>());
        Global::PrepareSavedData();
        GameScene::Register();
        app->GetWorld().SeedRandom(5);
        const auto loading = std::chrono::steady_clock::now();
        app->GetWorld().LoadSceneNow(GameScene::kName);
        loadSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loading).count();
        screens = UIManager::_uiManager;
        model = SpriteManager::_incetance;
        GameBoot::DressSample();
        if (fullSlots) {
            for (int item : {8, 11, 14, 17, 20, 23, 26, 29, 32}) model->SetClickItem(PartsType::ACC, item);
            model->SetClickItem(PartsType::CLOTH_OUTER, 6);
            for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) SpriteData::SetCharacterSave(slot);
        }
    }
    ~BenchGame() {
        app.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    engine::Renderer& Renderer() { return app->GetRenderer(); }
    // Pictures asked for and not on screen yet.
    size_t Pending() { return Renderer().PicturesPending(); }

    // One frame, in seconds.
    double Frame() {
        const auto start = std::chrono::steady_clock::now();
        Step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Frames until nothing is pending (at least three), then one more.
    void Settle() {
        for (int i = 0; i < 3 || (Pending() > 0 && i < 5000); ++i) Step();
        Step();
    }

private:
    void Step() {
        app->GetWorld().Step();
        if (BenchWindowed() && app->DrewFrame()) SDL_RenderPresent(app->GetRenderer().Sdl());
    }
};
