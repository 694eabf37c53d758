// A frame of a tree of 5,000 objects with nothing to do: the cost of the walk itself.
#include <benchmark/benchmark.h>

#include "engine/Picture.h"
#include "engine/World.h"

using namespace engine;

namespace {

class Idle : public Component {};

void BM_IdleTreeFrame(benchmark::State& state) {
    World world;
    // 50 panels of 10 rows of 9 items, plus the panels and rows: 5,000 objects.
    int made = 0;
    for (int p = 0; p < 50 && made < 5000; ++p) {
        Object* panel = Object::Create("panel");
        panel->AddComponent<Idle>();
        ++made;
        for (int r = 0; r < 10; ++r) {
            Object* row = Object::Create("row", panel);
            ++made;
            for (int i = 0; i < 8; ++i, ++made) {
                Object* item = Object::Create("item", row);
                item->size = {40, 40};
                item->AddComponent<Picture>()->sprite = Sprite::Solid("s", 2, 2);
            }
        }
    }
    while (made < 5000) {
        Object::Create("filler")->AddComponent<Idle>();
        ++made;
    }
    world.Step();
    for (auto _ : state) world.Step();
    state.counters["objects"] = static_cast<double>(world.LiveObjectCount());
}
BENCHMARK(BM_IdleTreeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
