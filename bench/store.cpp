// What a save costs the player: single settings writes, and one slot save of
// 24 entries (eight values and their guard entries) committed together.
// Each commit syncs to disk, so run this on the disk the player's data lives
// on (VELUMI_BENCH_DIR picks the folder; /tmp on tmpfs would flatter it).

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/SqliteStore.h"
#include "support/StoreFolder.h"

namespace {

void BM_SingleWrite(benchmark::State& state) {
    StoreFolder folder;
    engine::SqliteStore store(folder.StorePath());
    int32_t value = 0;
    for (auto _ : state) store.SetInt("BGM_INDEX", ++value);
    state.counters["commits_per_write"] = benchmark::Counter(static_cast<double>(store.CommitCount()) /
                                                             static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SingleWrite)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_SlotSaveOf24(benchmark::State& state) {
    StoreFolder folder;
    engine::SqliteStore store(folder.StorePath());
    const std::string record(120, 'r');
    std::string keys[8];
    for (int i = 0; i < 8; ++i) keys[i] = "CHAR_SAVE_SLOT_" + std::to_string(i);
    int32_t round = 0;
    for (auto _ : state) {
        engine::StoreGroup group(store);
        ++round;
        for (const std::string& key : keys) {
            store.SetString(key, record);
            store.SetString(key + "_encryption_check", "0123456789abcdef0123456789abcdef");
            store.SetInt(key + "_used_key", round % 5);
        }
    }
    state.counters["commits_per_save"] = benchmark::Counter(static_cast<double>(store.CommitCount()) /
                                                            static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SlotSaveOf24)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
