// Picking another language in the options window: every fixed label of the
// game scene takes its new text, font and style, and the next frame lays them
// all out and draws them, at 1080 x 1920 in the headless (software) renderer,
// with the options window open over the editor as the player has it then.
// The target is one frame at 45 fps: 22 ms.
//
// The languages are picked in turn, all ten, so the figure is their average,
// not the cheapest or the dearest one.
// - BM_LanguageSwitch/again:0: the first pick of each language in a run: its
//   fonts are opened and every text is laid out anew.
// - BM_LanguageSwitch/again:1: the fonts are open, the texts laid out anew (the
//   renderer keeps no text of the language before).
// - BM_OptionsFrame: the same frame with no pick, for comparison: the pick
//   costs the difference.
// - BM_LanguageRefill: the pick's own work without the rest of the frame:
//   the labels refilled and every text laid out at the size the frame draws
//   it, fonts open; also the texts of hidden popups, which the renderer
//   lays out only when they show.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/OptionManager.h"
#include "app/UI_Localization_UITEXT.h"
#include "engine/App.h"
#include "engine/Dropdown.h"
#include "engine/FontLibrary.h"
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "engine/Renderer.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "scenes/GameScene.h"

namespace {

struct OptionsScene {
    engine::App app;
    OptionManager* options = nullptr;

    static engine::AppOptions Headless() {
        engine::AppOptions o;
        o.headless = true;
        o.width = 1080;
        o.height = 1920;
        return o;
    }

    OptionsScene() : app(Headless()) {
        engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
        GameScene::Register();
        app.GetWorld().LoadSceneNow(GameScene::kName);
        options = app.GetWorld().FindObjectOfType<OptionManager>(true);
        if (engine::Object* window = app.GetWorld().FindObject("g_uiOption")) window->SetActive(true);
        for (int i = 0; i < 3; ++i) app.Frame();
    }
};

void BM_LanguageSwitch(benchmark::State& state) {
    const bool first = state.range(0) == 0;
    OptionsScene scene;
    engine::Dropdown* list = scene.options ? scene.options->_languageDropDown.Get() : nullptr;
    if (!list) {
        state.SkipWithError("no language list in the game scene");
        return;
    }
    int entry = list->Value();
    for (auto _ : state) {
        state.PauseTiming();
        scene.app.GetRenderer().ForgetTexts();
        if (first) engine::FontLibrary::Instance().Clear();
        entry = (entry + 1) % static_cast<int>(list->options.size());
        state.ResumeTiming();
        list->SetValue(entry);
        scene.app.Frame();
    }
    state.counters["labels"] = static_cast<double>(scene.options->_localization_UITEXT.size());
}
BENCHMARK(BM_LanguageSwitch)->Arg(0)->Arg(1)->ArgName("again")->Unit(benchmark::kMillisecond);

void BM_LanguageRefill(benchmark::State& state) {
    OptionsScene scene;
    engine::Dropdown* list = scene.options ? scene.options->_languageDropDown.Get() : nullptr;
    if (!list) {
        state.SkipWithError("no language list in the game scene");
        return;
    }
    // Layout units to pixels at 1080 x 1920.
    constexpr float kScale = 1920.0f / 1280.0f;
    int entry = list->Value();
    for (auto _ : state) {
        entry = (entry + 1) % static_cast<int>(list->options.size());
        list->SetValue(entry);
        for (const auto& ref : scene.options->_localization_UITEXT) {
            UI_Localization_UITEXT* localized = ref.Get();
            engine::TextLabel* label = localized ? localized->lbl_Text.Get() : nullptr;
            if (!label) continue;
            int wrap = label->wrap ? static_cast<int>(label->GetObject()->size.x * kScale) : 0;
            benchmark::DoNotOptimize(engine::FontLibrary::Instance().Render(
                label->text, label->font, static_cast<int>(label->fontSize * kScale), label->style,
                label->alignment, wrap));
        }
    }
    state.counters["labels"] = static_cast<double>(scene.options->_localization_UITEXT.size());
}
BENCHMARK(BM_LanguageRefill)->Unit(benchmark::kMillisecond);

void BM_OptionsFrame(benchmark::State& state) {
    OptionsScene scene;
    for (auto _ : state) scene.app.Frame();
}
BENCHMARK(BM_OptionsFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
