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

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "support/BenchGame.h"

namespace {

// A line of /proc/self/status ("VmRSS:", "VmHWM:"), in MB.
double StatusMb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + std::strlen(key), nullptr) / 1024.0;
    return 0;
}

struct Tour : BenchGame {
    Tour() : BenchGame(true) {}

    // Until the pictures have come, then a second of looking.
    void Look() {
        for (int i = 0; i < 5000 && Pending() > 0; ++i) Frames(1);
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
            static_cast<double>(tour.Renderer().CachedPictureBytes()) / (1024.0 * 1024.0);
        state.counters["kept_pixels_end"] =
            static_cast<double>(tour.Renderer().KeptPixelBytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_MemoryTour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
