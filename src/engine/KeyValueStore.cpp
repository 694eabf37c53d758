/*
 * Keeps the process's one store in a function-local static, created on first request and
 * replaceable at run time.
 */
#include "engine/KeyValueStore.h"

#include "engine/SqliteStore.h"

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& CurrentStore() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

KeyValueStore& KeyValueStore::Current() {
    std::unique_ptr<KeyValueStore>& store = CurrentStore();
    // Also runs after SetCurrent(nullptr), so the next call opens a fresh SqliteStore.
    if (!store) store = std::make_unique<SqliteStore>();
    return *store;
}

void KeyValueStore::SetCurrent(std::unique_ptr<KeyValueStore> store) {
    CurrentStore() = std::move(store);
}

bool KeyValueStore::HasCurrent() {
    return CurrentStore() != nullptr;
}

}  // namespace engine
