/*
 * Gives persistence tests a base class that resets the guard settings and puts an in-memory store
 * behind the key-value interface before each test body runs.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/KeyValueStore.h"
#include "engine/MemoryStore.h"
#include "persistence/GuardSettings.h"
#include "persistence/GuardedStore.h"

// A fresh memory store as the game's store for each test.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        GuardedStore::SetSettings(GuardSettings::Default());
        auto store = std::make_unique<engine::MemoryStore>();
        // Taken before the move below empties the unique_ptr; this pointer does not own the store.
        store_ = store.get();
        engine::KeyValueStore::SetCurrent(std::move(store));
    }
    void TearDown() override { GuardedStore::SetSettings(GuardSettings::Default()); }

    engine::MemoryStore& Store() { return *store_; }

private:
    engine::MemoryStore* store_ = nullptr;
};
