// The first visit of a list in the real game scene at 1080 x 1920: the start
// press that builds the game scene and shows the editor (from the intro, as
// played: BM_FirstVisit_StartPress), every editor tab, each list of the two
// studios, and the slot list with 40 full slots (the first tab of each screen
// opens with it: BM_FirstVisit_Studio covers the studios'). A fresh game is started for each visit (its
// pictures never drawn), the list is opened and frames run until the last of its pictures is on screen and
// the characters it shows are drawn composed (a list's previews come whole). The time shown is the longest
// of those frames, from the opening one on: a 45 fps frame has 22 ms. The opening frame counts the press
// that opens the list (building its entries) as well as drawing. Counters:
//  - frames: frames from the opening one until every picture and composed look had come;
//  - settled_ms: the time that took;
//  - opening_ms: the opening frame alone;
//  - press_ms: the press in it (what the screen does before drawing);
//  - decoded_here: pictures decoded on the main thread in those frames.
// The headless (software) renderer is used unless VELUMI_BENCH_WINDOW=1 asks
// for the window's renderer (under a display, e.g. Xvfb). Run it under
// `taskset -c 0,1` for a 2-core machine, and without for all the cores.

#include <algorithm>
#include <chrono>
#include <functional>

#include <benchmark/benchmark.h>

#include "engine/App.h"
#include "engine/World.h"
#include "scenes/GameBoot.h"
#include "scenes/GameScene.h"
#include "support/BenchGame.h"
#include "support/StoreFolder.h"

namespace {

using Game = BenchGame;

// Frames a look stands before it is composed, and the one that shows it.
constexpr int kLooksFrames = static_cast<int>(engine::Renderer::kComposeAfterFrames) + 2;

void Visit(benchmark::State& state, bool fullSlots, const std::function<void(Game&)>& before,
           const std::function<void(Game&)>& open) {
    double frames = 0, settled = 0, opening = 0, pressing = 0, decodedHere = 0;
    for (auto _ : state) {
        Game game(fullSlots);
        game.Settle();
        if (before) {
            before(game);
            game.Settle();
        }
        const size_t decodedBefore = game.Renderer().PicturesDecodedHere();
        // The press that opens it runs inside the opening frame.
        const auto pressed = std::chrono::steady_clock::now();
        open(game);
        const double press =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
        pressing += press;
        double longest = 0, total = 0;
        int n = 0;
        do {
            const double t = game.Frame() + (n == 0 ? press : 0);
            if (n == 0) opening += t;
            longest = std::max(longest, t);
            total += t;
            ++n;
        } while ((n < kLooksFrames || game.Pending() > 0 || game.Renderer().ComposedPending() > 0) &&
                 n < 5000);
        frames += n;
        decodedHere += static_cast<double>(game.Renderer().PicturesDecodedHere() - decodedBefore);
        settled += total;
        state.SetIterationTime(longest);
    }
    const double k = 1.0 / static_cast<double>(state.iterations());
    state.counters["frames"] = frames * k;
    state.counters["settled_ms"] = settled * k * 1000;
    state.counters["opening_ms"] = opening * k * 1000;
    state.counters["press_ms"] = pressing * k * 1000;
    state.counters["decoded_here"] = decodedHere * k;
}

// The start press as the player makes it: the intro shown, its start button
// up, pressed; then the frames until the editor is on screen with every
// picture of it. The time shown is the longest of those frames, the press's
// own frame included (the intro's pictures and the content list were met by
// the intro already, as in play; the game scene's were not). Only the first
// start in a process shows a player's start, so it runs once, first.
// Counters: frames (from the press until the editor had all its pictures),
// until_shown (frames from the press until the one that first shows it: the
// title stays while the editor gets ready behind it),
// press_frame_ms (the press's own frame), first_game_frame_ms (the frame
// that first shows the editor), decoded_here (pictures decoded on the main
// thread in those frames).
void BM_FirstVisit_StartPress(benchmark::State& state) {
    for (auto _ : state) {
        StoreFolder folder;
        engine::AppOptions options;
        options.headless = !BenchWindowed();
        options.width = 1080;
        options.height = 1920;
        engine::App app(options);
        // A frame's own work and its present, as BenchGame steps it: not
        // App::Frame, whose wait to keep 45 frames a second would read as a
        // frame of at least 22.2 ms (and which presents itself).
        auto frame = [&app] {
            const auto start = std::chrono::steady_clock::now();
            app.GetWorld().Step();
            if (BenchWindowed() && app.DrewFrame()) SDL_RenderPresent(app.GetRenderer().Sdl());
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        GameBoot::Start(folder.StorePath());
        engine::World& world = engine::World::Current();
        int waited = 0;
        for (; waited < 10 * 45 && !GameBoot::PressStart(); ++waited) frame();
        if (waited == 10 * 45) {
            state.SkipWithError("the start button never came");
            break;
        }
        const size_t decodedBefore = app.GetRenderer().PicturesDecodedHere();
        // PressStart ran the press; its frame follows.
        double longest = 0, pressFrame = 0, firstGame = 0;
        int n = 0, untilShown = 0;
        bool shown = false;
        do {
            const double t = frame();
            if (n == 0) pressFrame = t;
            if (!shown && world.SceneName() == GameScene::kName && app.DrewFrame()) {
                shown = true;
                firstGame = t;
                untilShown = n + 1;
            }
            longest = std::max(longest, t);
            ++n;
        } while ((!shown || app.GetRenderer().PicturesPending() > 0) && n < 5000);
        state.SetIterationTime(longest);
        state.counters["frames"] = n;
        state.counters["until_shown"] = untilShown;
        state.counters["press_frame_ms"] = pressFrame * 1000;
        state.counters["first_game_frame_ms"] = firstGame * 1000;
        state.counters["decoded_here"] =
            static_cast<double>(app.GetRenderer().PicturesDecodedHere() - decodedBefore);
        GameBoot::Stop();
    }
}
BENCHMARK(BM_FirstVisit_StartPress)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The game scene as BenchGame builds it (no intro before): building the scene (the editor
// with every list and its item buttons, the studios, the windows) and its first
// frame. Only the first build in a process shows what a player's start costs
// (later ones find what the first one learnt about the pictures), so each run
// is one iteration: run it alone, or first.
void BM_FirstVisit_GameScene(benchmark::State& state) {
    double build = 0;
    for (auto _ : state) {
        Game game(false);
        const double frame = game.Frame();
        build += game.loadSeconds;
        state.SetIterationTime(game.loadSeconds + frame);
    }
    state.counters["build_ms"] = build / static_cast<double>(state.iterations()) * 1000;
}
BENCHMARK(BM_FirstVisit_GameScene)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// The studios themselves: the board, its first list and the character strip,
// entered from the studio choice as the player does.
void BM_FirstVisit_Studio(benchmark::State& state) {
    const bool basic = state.range(0) == 1;
    Visit(
        state, true, [](Game& g) { g.screens->ShowStudioSelect_NOSAVE(); },
        [basic](Game& g) {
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

// Opened from the main menu, as the player does.
void BM_FirstVisit_SlotList40(benchmark::State& state) {
    Visit(
        state, true, [](Game& g) { g.screens->OnOffTopMainList(); },
        [](Game& g) { g.screens->ShowCharacterList(); });
}
BENCHMARK(BM_FirstVisit_SlotList40)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
