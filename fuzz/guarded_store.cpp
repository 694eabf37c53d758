// The guarded store read back from a store file someone may have edited, and
// the start-up that prepares and loads the 40 save slots from it. No entry
// may crash a read, and the start-up must never overwrite a slot that reads
// as full (that would throw away a saved character).
//
// Input: one store entry a line, "<kind> <key> <value>":
//   i KEY N     an integer, written as it stands
//   s KEY TEXT  a text, written as it stands
//   I KEY N     an integer with a good guard, as the game writes it
//   S KEY TEXT  a text with a good guard
//   c KEY TEXT  KEY's check entry (KEY_encryption_check)
//   u KEY N     KEY's table position entry (KEY_used_key)
//   d KEY       KEY removed

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "app/Global.h"
#include "character/CharacterSlot.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/MemoryStore.h"
#include "persistence/GuardedStore.h"
#include "persistence/SpriteData.h"

namespace {

int32_t Number(std::string_view text) {
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

constexpr const char* kFamilies[] = {"CHAR_SAVE_NAME",       "CHAR_SAVE_SLOT", "PARTS_BASE_SAVE",
                                     "PARTS_ACC_SAVE",       "PARTS_ETC_SAVE", "PARTS_SAVE_LENSCOLOR",
                                     "PARTS_SAVE_HAIRCOLOR", "DEPTH_SAVE_TOP"};

std::string SlotKey(const char* family, int slot) {
    return fmt::format("{}_{:02}", family, slot);
}

// A slot's stored entries, its guards included.
std::map<std::string, engine::KeyValueStore::Value> SlotEntries(const engine::MemoryStore& store, int slot) {
    std::map<std::string, engine::KeyValueStore::Value> out;
    for (const char* family : kFamilies) {
        const std::string key = SlotKey(family, slot);
        for (const std::string& k : {key, key + "_encryption_check", key + "_used_key"})
            if (auto it = store.Entries().find(k); it != store.Entries().end()) out[k] = it->second;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::SetQuiet(true);
    auto owned = std::make_unique<engine::MemoryStore>();
    engine::MemoryStore& store = *owned;
    engine::KeyValueStore::SetCurrent(std::move(owned));

    std::set<std::string> keys;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (line.size() < 3 || line[1] != ' ') continue;
        const char kind = line[0];
        line.remove_prefix(2);
        const size_t space = line.find(' ');
        const std::string key(line.substr(0, space));
        const std::string_view value =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        keys.insert(key);
        switch (kind) {
            case 'i':
                store.SetInt(key, Number(value));
                break;
            case 's':
                store.SetString(key, value);
                break;
            case 'I':
                GuardedStore::SetInt(key, Number(value));
                break;
            case 'S':
                GuardedStore::SetString(key, value);
                break;
            case 'c':
                store.SetString(key + "_encryption_check", value);
                break;
            case 'u':
                store.SetInt(key + "_used_key", Number(value));
                break;
            case 'd':
                store.DeleteKey(key);
                break;
            default:
                break;
        }
    }

    for (const std::string& key : keys) {
        GuardedStore::GetInt(key);
        GuardedStore::GetString(key);
    }

    std::map<int, std::map<std::string, engine::KeyValueStore::Value>> full;
    for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot)
        if (SpriteData::GetTempCharacterSaveSlot(slot) == 1) full[slot] = SlotEntries(store, slot);

    Global::PrepareSavedData();

    for (const auto& [slot, before] : full) {
        if (SlotEntries(store, slot) != before) {
            std::fprintf(stderr, "start-up overwrote full save slot %d\n", slot);
            std::abort();
        }
    }
    for (int slot = 1; slot <= SpriteData::kSlotCount; ++slot) CharacterSlot::Read(slot);
    engine::Log::ClearCaptured();
    return 0;
}
