// The start-up load the player waits for before the start button: the two
// first-run flags and the 320 guarded slot reads, against reading the same
// rows (each value with its two guard entries) straight from SQLite.

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Global.h"
#include "engine/Log.h"
#include "engine/SqliteStore.h"
#include "persistence/SpriteData.h"
#include "support/StoreFolder.h"

namespace {

// A store as a returning player has it: set up, with some characters saved.
std::string PreparedStore(const StoreFolder& folder) {
    engine::Log::SetQuiet(true);  // saved without a character model on screen
    // The store has to be current before the next calls, since the set-up and the slot saves take
    // no store of their own.
    engine::KeyValueStore::SetCurrent(std::make_unique<engine::SqliteStore>(folder.StorePath()));
    Global::PrepareSavedData();
    // Slots 1, 4, 7 and so on up to 40 are saved, 14 of the 40; the others stay as the set-up
    // leaves them.
    for (int slot = 1; slot <= 40; slot += 3) SpriteData::SetCharacterSave(slot);
    engine::KeyValueStore::SetCurrent(nullptr);
    return folder.StorePath();
}

// Builds two flag keys plus eight keys for each of 40 slots, 322 in all, then turns each into
// three row names, so 966 rows come back.
std::vector<std::string> LoadedKeys() {
    const char* prefixes[] = {"CHAR_SAVE_NAME", "PARTS_BASE_SAVE",      "PARTS_ACC_SAVE",
                              "PARTS_ETC_SAVE", "PARTS_SAVE_LENSCOLOR", "PARTS_SAVE_HAIRCOLOR",
                              "CHAR_SAVE_SLOT", "DEPTH_SAVE_TOP"};
    std::vector<std::string> keys{"NEW_PLAYER_01", "NEW_PLAYER_02"};
    // Slots below 10 get a padding zero: slot 7 ends in "_07", slot 12 in "_12".
    for (int slot = 1; slot <= 40; ++slot)
        for (const char* prefix : prefixes)
            keys.push_back(std::string(prefix) + (slot < 10 ? "_0" : "_") + std::to_string(slot));
    std::vector<std::string> rows;
    for (const std::string& key : keys) {
        rows.push_back(key);
        rows.push_back(key + "_encryption_check");
        rows.push_back(key + "_used_key");
    }
    return rows;
}

void BM_StartupLoad(benchmark::State& state) {
    StoreFolder folder;
    const std::string path = PreparedStore(folder);
    // Opened once outside the loop, so the timing covers loading but not opening the file.
    engine::KeyValueStore::SetCurrent(std::make_unique<engine::SqliteStore>(path));
    for (auto _ : state) {
        Global::PrepareSavedData();
        benchmark::DoNotOptimize(SpriteData::m_CharSaveName[40].data());
    }
    // A total over all iterations, not a figure per load; it must be read before the store is
    // given up.
    state.counters["commits"] = engine::KeyValueStore::Current().CommitCount();
    engine::KeyValueStore::SetCurrent(nullptr);
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMicrosecond);

void BM_SameRowsFromSqlite(benchmark::State& state) {
    StoreFolder folder;
    const std::string path = PreparedStore(folder);
    const std::vector<std::string> rows = LoadedKeys();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr);
    for (auto _ : state) {
        size_t bytes = 0;
        for (const std::string& key : rows) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because
            // rows outlives the loop and is not changed. Parameters count from 1, columns from 0.
            sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            // A key without a row adds no bytes, yet its lookup is still timed.
            if (sqlite3_step(select) == SQLITE_ROW) {
                if (sqlite3_column_type(select, 0) == SQLITE_INTEGER)
                    bytes += static_cast<size_t>(sqlite3_column_int(select, 0));
                else
                    bytes += std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                                         static_cast<size_t>(sqlite3_column_bytes(select, 0)))
                                 .size();
            }
            // A stepped statement refuses a new binding until it is reset, so without this the
            // next key would not be bound.
            sqlite3_reset(select);
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(BM_SameRowsFromSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
