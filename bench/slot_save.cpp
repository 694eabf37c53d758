// One character save into a slot, as the player's save button does it: the
// eight values of the slot with their guard entries, in one commit. Each
// commit syncs to disk, so run this on the disk the player's data lives on
// (VELUMI_BENCH_DIR picks the folder; /tmp on tmpfs would flatter it).

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/Global.h"
#include "character/SpriteManager.h"
#include "engine/SqliteStore.h"
#include "engine/World.h"
#include "persistence/SpriteData.h"
#include "support/StoreFolder.h"

namespace {

void BM_SlotSave(benchmark::State& state) {
    StoreFolder folder;
    engine::World world;
    engine::KeyValueStore::SetCurrent(std::make_unique<engine::SqliteStore>(folder.StorePath()));
    Global::PrepareSavedData();
    SpriteManager::_incetance = engine::Object::Create("SpriteManager")->AddComponent<SpriteManager>();
    SpriteManager::m_iCurrentBasePartsIndex = {0, 2, 3, 1, 1, 0, 12, 7, 30, 0, 0, 0, 0, 0, 0, 9};
    SpriteManager::lst_iCurrentAccPartsIndex = {4, 9, 17, 23};
    SpriteManager::lst_iCurrentEtcPartsIndex = {5, 12, 3};

    const int before = engine::KeyValueStore::Current().CommitCount();
    int slot = 0;
    for (auto _ : state) SpriteData::SetCharacterSave(slot++ % SpriteData::kSlotCount + 1);
    state.counters["commits_per_save"] =
        benchmark::Counter(static_cast<double>(engine::KeyValueStore::Current().CommitCount() - before) /
                           static_cast<double>(state.iterations()));

    SpriteManager::_incetance = nullptr;
    engine::KeyValueStore::SetCurrent(nullptr);
}
BENCHMARK(BM_SlotSave)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
