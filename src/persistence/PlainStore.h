#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"

// The current store as it is, without guard entries, in the shape the key
// accessors expect (see KeyAccessors.h).
struct PlainStore {
    static int32_t GetInt(std::string_view key) { return engine::KeyValueStore::Current().GetInt(key); }
    static std::string GetString(std::string_view key) {
        return engine::KeyValueStore::Current().GetString(key);
    }
    static void SetInt(std::string_view key, int32_t value) {
        engine::KeyValueStore::Current().SetInt(key, value);
    }
    static void SetString(std::string_view key, std::string_view value) {
        engine::KeyValueStore::Current().SetString(key, value);
    }
};
