// A frame of the editor as the player sees it, at 1080 x 1920 in the headless
// (software) renderer: the dressed character, the tabs and a full item list.
// A 45 fps frame has 22 ms.
//
//  - EditorFrame: the editor standing still, as it mostly does between taps:
//    nothing on screen changes, so the frame is stepped and its draws are
//    recorded and found equal to the last ones, and nothing is drawn.
//  - EditorFrame_Redrawn: the same scene drawn in full every frame, what a
//    frame costs once anything on it moves or changes.
#include <benchmark/benchmark.h>

#include <memory>

#include "character/SpriteManager.h"
#include "engine/App.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "scenes/GameBoot.h"
#include "scenes/GameScene.h"

namespace {

void DressUp() {
    GameBoot::DressSample();
    SpriteManager::_incetance->SetClickItem(PartsType::ACC, 22);
}

// The frame loop with drawing: world step plus the software renderer's frame.
void EditorFrame(benchmark::State& state, bool redraw) {
    engine::AppOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    engine::App app(options);
    engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
    GameScene::Register();
    app.GetWorld().LoadSceneNow(GameScene::kName);
    DressUp();
    // The tab with the longest list: the top list shows four rows of pictures.
    if (auto* tab = app.GetWorld().FindObject("Tab_9"))
        if (auto* button = tab->GetComponent<engine::Button>()) button->Press();
    // The first frames load the textures.
    for (int i = 0; i < 3; ++i) app.Frame();
    for (auto _ : state) {
        if (redraw) app.GetRenderer().Invalidate();
        app.Frame();
    }
    state.counters["objects"] = static_cast<double>(app.GetWorld().LiveObjectCount());
}

void BM_EditorFrame(benchmark::State& state) {
    EditorFrame(state, false);
}
void BM_EditorFrame_Redrawn(benchmark::State& state) {
    EditorFrame(state, true);
}
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorFrame_Redrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
