// A frame of the studios as the player sees them at 1080 x 1920, against a
// bare loop of the very SDL calls that frame made (recorded on their way to
// SDL, state changes included), so the ratio is what the game and the
// renderer add on top of drawing.
//
//  - StudioBoard: the basic studio full: 40 character copies (dressed, about
//    25 layers each), 100 decorations (a third bobbing, a third cycling their
//    pictures, a third still), 20 text boxes holding text, over a pattern,
//    stepped as the player watches it. A frame that would repeat the one
//    before is not drawn, and a drawn frame draws only the rectangles where
//    something moved, appeared or changed, so this is an average over drawn
//    and skipped frames as they come; "drawn" says which share of the frames
//    was drawn, "damaged" which share of the screen a drawn frame drew. The
//    background and the copies, standing still under the decorations, are
//    drawn into the underlay in frames that draw nothing, and copied from it
//    ("underlay_draws" counts the draws it holds; VELUMI_BENCH_UNDERLAY=0 goes
//    without, for the figures before).
//  - StudioBoard_Redrawn: the same board drawn in full every frame, without
//    the underlay, the cost of a frame in which everything changed (entering
//    the studio, a new background). This is the one to hold against the
//    bare loop.
//  - StudioBoard_BareSdl: one recorded full frame of the board (without the
//    underlay) replayed with no game around it.
//  - StudioBoard_DragOne: the board while one copy is dragged (held where
//    it shows in front of the text boxes, moved towards the screen's middle
//    12 px a frame, back to the start every 26 frames): the pointer moves
//    every frame, so every frame is drawn, around the copy's old and new
//    places (and whatever else moved). The press and the drag's start are
//    not counted.
//  - StudioBoard_DragAsPlayed: whole drags, press to release and the board
//    settling after it, with the longest frame of each step (see there).
//  - StudioBoard_FirstBlink: the frames of the board's first blink after
//    it was entered and its copies composed (all 40 copies blink together 4
//    s in, half of them twice): drawn_max_ms is the blink's longest frame.
//    Each round enters the board anew; only the blink's frames are timed.
//  - SpecialStudioLargestFrame(_Redrawn, _BareSdl): the special studio's
//    largest frame (8 places) with every place filled, likewise.
//
// Each character copy standing still is drawn from one picture composed from
// its layers ("composed" counts the copies, list entries and frame characters
// the last frame drew so), and so is each look its blink goes through (those
// are composed with it); the copy being dragged is drawn layer by layer. VELUMI_BENCH_COMPOSE=0 draws every
// copy layer by layer, for the figures before. The bare loop replays the calls of the composed frame.
//
// Counters: allocs_per_frame (heap allocations on the main thread per frame),
// composed_made (pictures composed per frame while counted: in the steady
// state none),
// cores (the cores this process may run on), picture_mb (the pictures held as
// textures, composed ones included), composed_pictures (those held),
// sdl_calls of the recorded frame,
// damaged (the share of the screen the drawn frames drew, on average; 1 when
// every drawn frame was drawn in full), drawn_ms and skipped_ms (the wall
// time of a drawn frame and of one not drawn, where the run stepped frames),
// drawn_max_ms and drawn_p95_ms (the longest drawn frame, and the one 95% of
// the drawn frames stay within).
// VELUMI_BENCH_WINDOW=1 opens a real window (OpenGL; run it under Xvfb) and
// times wall clock, since the GL driver draws on threads of its own. The
// window fits the game's screen to the display as the game does (at most
// 92% of its height): on a 1920 x 1200 display it is 621 x 1104 pixels, on a
// 1200 x 2100 one 1086 x 1931. VELUMI_BENCH_BACKBUFFER=0 keeps the window's frame in
// a texture, as a GL whose back buffer does not keep it must. Without
// VELUMI_BENCH_WINDOW the headless software renderer draws. Pin to two cores with
// taskset -c 0,1 and compare with a run on all.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIManager.h"
#include "character/CharacterImage.h"
#include "character/SpriteManager.h"
#include "engine/App.h"
#include "engine/Cores.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "engine/Renderer.h"
#include "engine/TextInput.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "scenes/GameScene.h"
#include "studio/TextBoxScaler.h"
#include "studio/UIFrameInfo.h"
#include "studio/UIFrameManager.h"
#include "support/Allocations.h"
#include "support/FullBoard.h"
#include "support/SdlRecorder.h"

namespace {

// VELUMI_BENCH_COMPOSE=0: the copies drawn layer by layer, for the figures before.
bool ComposeWanted() {
    const char* c = std::getenv("VELUMI_BENCH_COMPOSE");
    return !(c && std::string(c) == "0");
}

// VELUMI_BENCH_BACKBUFFER=0: the window keeps its frame in a texture even
// where its GL would keep it in the back buffer, for the figures before.
bool BackBufferWanted() {
    const char* c = std::getenv("VELUMI_BENCH_BACKBUFFER");
    return !(c && std::string(c) == "0");
}

bool Windowed() {
    const char* w = std::getenv("VELUMI_BENCH_WINDOW");
    return w && std::string(w) == "1";
}

// Forty saved characters, each with hair, clothes and five accessories.
void SaveCharacters() {
    for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) {
        auto i = static_cast<size_t>(slot);
        SpriteData::m_iCharacterSaveSlot[i] = 1;
        SpriteData::m_PartsBaseSave[i] = std::to_string(slot % 15) + ",2,4,1,2,2," +
                                         std::to_string(1 + slot % 60) + "," + std::to_string(1 + slot % 50) +
                                         "," + std::to_string(1 + slot % 140) + ",3,0,0,2,0,3,2";
        SpriteData::m_PartsAccSave[i] = "5,7,12,20,31";
        SpriteData::m_PartsEtcSave[i] = "";
        SpriteData::m_PartsSave_LensColor[i] = "3,4";
        SpriteData::m_PartsSave_HairColor[i] = 1 + slot % 16;
        SpriteData::m_PartsSave_TopDepth[i] = 0;
    }
}

struct Studio {
    engine::App app;
    SpriteManager* model = nullptr;
    UIManager* screens = nullptr;

    static engine::AppOptions Options() {
        engine::AppOptions o;
        o.headless = !Windowed();
        o.width = 1080;
        o.height = 1920;
        return o;
    }
    Studio() : app(Options()) {
        app.GetRenderer().SetComposing(ComposeWanted());
        if (const char* u = std::getenv("VELUMI_BENCH_UNDERLAY"); u && std::string(u) == "0")
            app.GetRenderer().SetUnderlay(false);
        if (!BackBufferWanted())
            app.GetRenderer().KeepWindowFramesIn(engine::Renderer::WindowFrames::Texture);
        engine::KeyValueStore::SetCurrent(std::make_unique<engine::MemoryStore>());
        SaveCharacters();
        GameScene::Register();
        app.GetWorld().SeedRandom(11);
        app.GetWorld().LoadSceneNow(GameScene::kName);
        loadedAt = engine::Time::time();
        model = SpriteManager::_incetance;
        screens = UIManager::_uiManager;
    }

    void FillBoard() { FillFullBoard(); }

    void FillLargestFrame() {
        screens->GoStudioSelect_SPECIAL();
        screens->SetBeautyList_SpecialStudio(13);
        UIFrameManager* frames = model->_uiFrameManager.Get();
        frames->SetFrame(3, 4);
        UIFrameInfo* info = frames->_uiFrameInfo[3].Get();
        for (size_t p = 0; p < info->t_CharacterParent_Frame.size(); ++p) {
            UIFrameManager::m_iCurrentFrameCharIndex = 300 + static_cast<int>(p);
            model->SetCharacterCopy_SpecialStudio(1 + static_cast<int>(p));
        }
    }

    void Frame() {
        const auto start = std::chrono::steady_clock::now();
        app.GetWorld().Step();
        if (Windowed() && app.DrewFrame()) SDL_RenderPresent(app.GetRenderer().Sdl());
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        ++frames;
        if (app.DrewFrame()) {
            ++drawn;
            damaged += app.GetRenderer().DrawnShare();
            drawnMs += took.count();
            if (drawnTimes.size() < drawnTimes.capacity()) drawnTimes.push_back(took.count());
        } else {
            skippedMs += took.count();
        }
    }
    // Two seconds of play: every decoration has shown each of its pictures
    // once. In the window the copies' pictures are composed while the frames
    // go on; on a busy machine that can take longer, and this waits for them.
    void Enter() {
        for (int i = 0; i < 90; ++i) Frame();
        for (int i = 0; i < 900 && app.GetRenderer().ComposedPending() > 0; ++i) Frame();
    }
    // Entered, then played on through the first blink (4 s in, a second one
    // just after for half of the copies), so that what follows is the steady
    // state, blinks included, not the first visit.
    void Warm() {
        Enter();
        while (engine::Time::time() < loadedAt + kFirstBlinkAt + kBlinkTakes) Frame();
    }
    // When the first blink comes after the game scene was made (the blink
    // clock's interval), and how long it lasts at most.
    static constexpr double kFirstBlinkAt = 4.0, kBlinkTakes = 1.0;
    double loadedAt = 0;
    // The calls of the next frame drawn in full (a frame equal to the one
    // before is not drawn at all), for the bare loop to replay.
    void RecordOne() {
        app.GetRenderer().Invalidate();
        bench::StartRecording();
        Frame();
        bench::StopRecording();
    }
    // Frames from here on count towards the figures.
    void StartCounting() {
        frames = drawn = 0;
        damaged = drawnMs = skippedMs = 0;
        drawnTimes.clear();
        composedBefore = app.GetRenderer().ComposedPicturesMade();
        drawnTimes.reserve(1 << 16);  // before the count: pushing back allocates nothing
        allocationsBefore = bench::AllocationsOnThisThread();
    }

    uint64_t frames = 0, drawn = 0, allocationsBefore = 0;
    double damaged = 0;                 // shares of the screen the drawn frames drew, added up
    double drawnMs = 0, skippedMs = 0;  // wall time of the drawn and of the skipped frames
    std::vector<double> drawnTimes;     // wall time of each drawn frame
    size_t composedBefore = 0;          // composed pictures made before the count
};

void Report(benchmark::State& state, Studio& s) {
    const double frames = static_cast<double>(std::max<uint64_t>(s.frames, 1));
    state.counters["objects"] = static_cast<double>(s.app.GetWorld().LiveObjectCount());
    state.counters["sdl_calls"] = static_cast<double>(bench::RecordedCalls());
    state.counters["drawn"] = static_cast<double>(s.drawn) / frames;
    state.counters["damaged"] = s.damaged / static_cast<double>(std::max<uint64_t>(s.drawn, 1));
    if (s.drawnMs > 0)
        state.counters["drawn_ms"] = s.drawnMs / static_cast<double>(std::max<uint64_t>(s.drawn, 1));
    if (!s.drawnTimes.empty()) {
        std::vector<double> sorted = s.drawnTimes;
        std::sort(sorted.begin(), sorted.end());
        state.counters["drawn_max_ms"] = sorted.back();
        state.counters["drawn_p95_ms"] = sorted[(sorted.size() - 1) * 95 / 100];
    }
    if (s.skippedMs > 0)
        state.counters["skipped_ms"] =
            s.skippedMs / static_cast<double>(std::max<uint64_t>(s.frames - s.drawn, 1));
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationsOnThisThread() - s.allocationsBefore) / frames;
    state.counters["cores"] = engine::UsableCores();
    state.counters["covered_draws"] = static_cast<double>(s.app.GetRenderer().DrawsCoveredLastFrame());
    state.counters["composed"] = static_cast<double>(s.app.GetRenderer().ComposedDrawnLastFrame());
    state.counters["composed_made"] =
        static_cast<double>(s.app.GetRenderer().ComposedPicturesMade() - s.composedBefore) / frames;
    state.counters["picture_mb"] = static_cast<double>(s.app.GetRenderer().CachedPictureBytes()) / (1 << 20);
    state.counters["composed_pictures"] = static_cast<double>(s.app.GetRenderer().ComposedPictureCount());
    state.counters["underlay_draws"] = static_cast<double>(s.app.GetRenderer().UnderlayDraws());
}

// Stepped as the player watches it; redraw: every frame drawn in full.
void RunScene(benchmark::State& state, Studio& s, bool redraw) {
    if (redraw) s.app.GetRenderer().SetUnderlay(false);
    s.Warm();
    s.RecordOne();
    s.StartCounting();
    for (auto _ : state) {
        if (redraw) s.app.GetRenderer().Invalidate();
        s.Frame();
    }
    Report(state, s);
}

// The same SDL calls as one recorded full frame of the scene, replayed with
// no game around them.
void RunBareSdl(benchmark::State& state, Studio& s) {
    s.app.GetRenderer().SetUnderlay(false);
    s.Warm();
    s.RecordOne();
    SDL_Renderer* sdl = s.app.GetRenderer().Sdl();
    s.StartCounting();
    for (auto _ : state) {
        bench::Replay(sdl);
        if (Windowed()) SDL_RenderPresent(sdl);
        ++s.frames;
        ++s.drawn;
        s.damaged += 1;
    }
    Report(state, s);
}

void BM_StudioBoard(benchmark::State& state) {
    Studio s;
    s.FillBoard();
    RunScene(state, s, false);
}

void BM_StudioBoard_Redrawn(benchmark::State& state) {
    Studio s;
    s.FillBoard();
    RunScene(state, s, true);
}

void BM_StudioBoard_BareSdl(benchmark::State& state) {
    Studio s;
    s.FillBoard();
    RunBareSdl(state, s);
}

// Where the pointer lands on the copy itself rather than on a decoration or
// a text box drawn over it: the point nearest the copy's origin whose hit is
// part of the copy. The board is full, so its origin is often covered.
std::optional<engine::Vec2> PointOnCopy(engine::World& world, engine::Object* copy) {
    const engine::Vec2 origin = world.WorldToScreen(copy->LocalToWorld().Apply(engine::Vec2{0, 0}), copy);
    std::optional<engine::Vec2> best;
    float bestDistance = 0;
    for (float y = -720; y <= 120; y += 6)
        for (float x = -240; x <= 240; x += 6) {
            const engine::Vec2 at{origin.x + x, origin.y + y};
            engine::Object* hit = world.HitTest(at);
            if (!hit || (hit != copy && !hit->IsChildOf(copy))) continue;
            const float distance = x * x + y * y;
            if (!best || distance < bestDistance) best = at, bestDistance = distance;
        }
    return best;
}

// The copy the drag benchmarks move: the first from the sixth on that shows
// somewhere (the text boxes cover most of the board's middle).
engine::Object* DraggedCopy(engine::World& world) {
    const auto& copies = SpriteManager::lst_CurrentCharacter_StudioBasic;
    for (size_t i = 5; i < copies.size(); ++i)
        if (CharacterImage* c = copies[i].Get(); c && PointOnCopy(world, c->GetObject()))
            return c->GetObject();
    return nullptr;
}

// The full board played past its first blink, and the copy to drag (null,
// and the benchmark skipped, when none shows).
engine::Object* BoardToDragOn(benchmark::State& state, Studio& s) {
    s.FillBoard();
    s.Warm();
    engine::Object* copy = DraggedCopy(s.app.GetWorld());
    if (!copy) state.SkipWithError("no copy shows in front");
    return copy;
}

void BM_StudioBoard_DragOne(benchmark::State& state) {
    Studio s;
    engine::Object* copy = BoardToDragOn(state, s);
    if (!copy) return;
    engine::World& world = s.app.GetWorld();
    const engine::Vec2 at = *PointOnCopy(world, copy);
    const engine::Vec3 home = copy->localPosition;
    world.SetPointer(at, true);
    s.Frame();
    // Past the drag threshold the drag begins (the undo step, the copy
    // brought to the front), and the move after it takes the copy along:
    // both before the count. Towards the middle of the screen, where a
    // player drags.
    const float dir = at.x > static_cast<float>(world.ScreenWidth()) / 2 ? -1.0f : 1.0f;
    for (float dx : {12.0f, 24.0f}) {
        world.SetPointer({at.x + dir * dx, at.y + dx * 0.5f}, true);
        s.Frame();
    }
    if (copy->localPosition == home) {
        state.SkipWithError("the pointer did not drag the copy");
        return;
    }
    s.StartCounting();
    float dx = 24;
    for (auto _ : state) {
        dx = dx > 300 ? 0 : dx + 12;
        world.SetPointer({at.x + dir * dx, at.y + dx * 0.5f}, true);
        s.Frame();
    }
    Report(state, s);
    world.SetPointer(at, false);
    s.Frame();
}

// One drag as the player makes it, again and again: the press on a copy, 30
// frames moving it 12 px a frame, the release, and the 60 frames after it
// (the board settles: the copy is drawn from its composed picture again and
// the still board goes back into the underlay). The next drag takes the copy
// back. An iteration is one drag with its settling. Counters: press_ms,
// begin_ms (the first move, where the drag begins and the copy comes to the
// front), move_max_ms and move_p95_ms (the other moves), drop_ms (the
// release), settle_max_ms (the longest frame after it), longest_ms (the
// longest of them all), allocs_per_drag (on the main thread, press to
// release) and allocs_per_move (per move frame after the first).
void BM_StudioBoard_DragAsPlayed(benchmark::State& state) {
    Studio s;
    engine::Object* copy = BoardToDragOn(state, s);
    if (!copy) return;
    engine::World& world = s.app.GetWorld();
    const float startX = copy->localPosition.x;
    // Where the player takes hold of it, from the copy's origin on the
    // screen; found once, since the copy stays in front after the first drag.
    const auto originOf = [&world, copy] {
        return world.WorldToScreen(copy->LocalToWorld().Apply(engine::Vec2{0, 0}), copy);
    };
    const engine::Vec2 grip = *PointOnCopy(world, copy) - originOf();
    const bool towardsRight = originOf().x < static_cast<float>(world.ScreenWidth()) / 2;
    constexpr int kMoves = 30, kSettle = 60;
    constexpr float kStep = 12;
    // Two drags before the count, one each way: what is kept from one drag
    // to the next is made.
    std::vector<double> press, begin, moves, drop, settle;
    for (auto* v : {&press, &begin, &moves, &drop, &settle}) v->reserve(1 << 14);
    uint64_t allocsDrag = 0, allocsMoves = 0, drags = 0;
    const auto timed = [&s](std::vector<double>* into) {
        const auto start = std::chrono::steady_clock::now();
        s.Frame();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (into && into->size() < into->capacity()) into->push_back(took.count());
    };
    const auto drag = [&](bool counted) -> bool {
        const std::optional<engine::Vec2> on = originOf() + grip;
        // Towards the middle of the screen from its first place, and back.
        const bool out = std::abs(copy->localPosition.x - startX) < 1;
        const float dir = out == towardsRight ? 1.0f : -1.0f;
        const engine::Vec3 before = copy->localPosition;
        const uint64_t a0 = bench::AllocationsOnThisThread();
        world.SetPointer(*on, true);
        timed(counted ? &press : nullptr);
        uint64_t a1 = 0;
        for (int i = 1; i <= kMoves; ++i) {
            world.SetPointer({on->x + dir * kStep * static_cast<float>(i), on->y + dir * kStep * 0.5f * i},
                             true);
            timed(counted ? (i == 1 ? &begin : &moves) : nullptr);
            if (i == 1) a1 = bench::AllocationsOnThisThread();
        }
        const uint64_t a2 = bench::AllocationsOnThisThread();
        world.SetPointer({on->x + dir * kStep * kMoves, on->y + dir * kStep * 0.5f * kMoves}, false);
        timed(counted ? &drop : nullptr);
        if (counted) {
            allocsDrag += bench::AllocationsOnThisThread() - a0;
            allocsMoves += a2 - a1;
            ++drags;
        }
        for (int i = 0; i < kSettle; ++i) timed(counted ? &settle : nullptr);
        return copy->localPosition != before;
    };
    for (int i = 0; i < 2; ++i)
        if (!drag(false)) {
            state.SkipWithError("the pointer did not drag the copy");
            return;
        }
    for (auto _ : state) drag(true);
    const auto longest = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
    };
    state.counters["press_ms"] = longest(press);
    state.counters["begin_ms"] = longest(begin);
    state.counters["move_max_ms"] = longest(moves);
    if (!moves.empty()) {
        std::vector<double> sorted = moves;
        std::sort(sorted.begin(), sorted.end());
        state.counters["move_p95_ms"] = sorted[(sorted.size() - 1) * 95 / 100];
    }
    state.counters["drop_ms"] = longest(drop);
    state.counters["settle_max_ms"] = longest(settle);
    state.counters["longest_ms"] =
        std::max({longest(press), longest(begin), longest(moves), longest(drop), longest(settle)});
    const double n = static_cast<double>(std::max<uint64_t>(drags, 1));
    state.counters["allocs_per_drag"] = static_cast<double>(allocsDrag) / n;
    state.counters["allocs_per_move"] = static_cast<double>(allocsMoves) / (n * (kMoves - 1));
    state.counters["cores"] = engine::UsableCores();
}

void BM_StudioBoard_FirstBlink(benchmark::State& state) {
    uint64_t frames = 0, drawn = 0;
    double longest = 0, drawnMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Studio>();
        s->FillBoard();
        s->Enter();
        const double blinkAt = s->loadedAt + Studio::kFirstBlinkAt;
        while (engine::Time::time() < blinkAt - 0.2) s->Frame();
        s->StartCounting();
        state.ResumeTiming();
        while (engine::Time::time() < blinkAt + Studio::kBlinkTakes) s->Frame();
        state.PauseTiming();
        frames += s->frames;
        drawn += s->drawn;
        drawnMs += s->drawnMs;
        for (double t : s->drawnTimes) longest = std::max(longest, t);
        s.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["drawn_ms"] = drawnMs / static_cast<double>(std::max<uint64_t>(drawn, 1));
    state.counters["drawn_max_ms"] = longest;
    state.counters["cores"] = engine::UsableCores();
}

void BM_SpecialStudioLargestFrame(benchmark::State& state) {
    Studio s;
    s.FillLargestFrame();
    RunScene(state, s, false);
}

void BM_SpecialStudioLargestFrame_Redrawn(benchmark::State& state) {
    Studio s;
    s.FillLargestFrame();
    RunScene(state, s, true);
}

void BM_SpecialStudioLargestFrame_BareSdl(benchmark::State& state) {
    Studio s;
    s.FillLargestFrame();
    RunBareSdl(state, s);
}

BENCHMARK(BM_StudioBoard)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_StudioBoard_Redrawn)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_StudioBoard_BareSdl)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_StudioBoard_DragOne)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_StudioBoard_DragAsPlayed)->Unit(benchmark::kMillisecond)->MinTime(4)->UseRealTime();
BENCHMARK(BM_StudioBoard_FirstBlink)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SpecialStudioLargestFrame)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_SpecialStudioLargestFrame_Redrawn)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_SpecialStudioLargestFrame_BareSdl)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
