/*
 * Stores each value beside a digest and the table position that went into it, and hands the value
 * back only when the same digest comes out of what is stored. Readers and writers both build the
 * digest through Guard, so they agree as long as type word, value text and settings do. The
 * settings are one object for the whole process.
 */
#include "persistence/GuardedStore.h"

#include <random>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "util/Utility.h"

namespace {

constexpr std::string_view kCheckSuffix = "_encryption_check";
constexpr std::string_view kUsedKeySuffix = "_used_key";

// Built on the first call, so it is ready even for code that runs during static initialisation.
GuardSettings& CurrentSettings() {
    static GuardSettings settings = GuardSettings::Default();
    return settings;
}

// From the game's random source; a program without a running world (tools,
// benchmarks) gets its own generator.
int DrawTablePosition() {
    if (engine::World::HasCurrent()) return engine::Random::Range(0, 5);
    static std::mt19937 generator{std::random_device{}()};
    // This distribution includes both ends: 0 to 4 covers the five table texts.
    return std::uniform_int_distribution<int>(0, 4)(generator);
}

std::string WithSuffix(std::string_view key, std::string_view suffix) {
    std::string out;
    out.reserve(key.size() + suffix.size());
    out.append(key).append(suffix);
    return out;
}

bool GuardHolds(std::string_view key, std::string_view typeWord, std::string_view valueText) {
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    // An absent check reads as the empty text, which no digest equals.
    const std::string check = store.GetString(WithSuffix(key, kCheckSuffix));
    if (check.empty()) return false;
    const int32_t position = store.GetInt(WithSuffix(key, kUsedKeySuffix));
    // The stored position may hold any number, and at() in Guard throws for one such as -1 or 5,
    // so the range is settled first.
    if (position < 0 || position >= static_cast<int32_t>(CurrentSettings().keyTable.size())) {
        engine::Log::Warning("Stored value " + std::string(key) +
                             " has a damaged guard; reading its default");
        return false;
    }
    return check == GuardedStore::Guard(typeWord, position, valueText);
}

void WriteGuard(std::string_view key, std::string_view typeWord, std::string_view valueText) {
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    // One draw serves both entries: a position other than the one in the digest would fail the
    // next read.
    const int position = DrawTablePosition();
    store.SetString(WithSuffix(key, kCheckSuffix), GuardedStore::Guard(typeWord, position, valueText));
    store.SetInt(WithSuffix(key, kUsedKeySuffix), position);
}

}  // namespace

// The type word is part of the digest, so 7 stored as an int and the text "7" get different ones.
// The 3 in the reserve is for the separators.
std::string GuardedStore::Guard(std::string_view typeWord, int position, std::string_view valueText) {
    const GuardSettings& settings = CurrentSettings();
    const std::string& tableKey = settings.keyTable.at(static_cast<size_t>(position));
    std::string text;
    text.reserve(typeWord.size() + settings.privateKey.size() + tableKey.size() + valueText.size() + 3);
    text.append(typeWord)
        .append("_")
        .append(settings.privateKey)
        .append("_")
        .append(tableKey)
        .append("_")
        .append(valueText);
    return Utility::Md5Sum(text);
}

int32_t GuardedStore::GetInt(std::string_view key) {
    const int32_t value = engine::KeyValueStore::Current().GetInt(key);
    return GuardHolds(key, "int", std::to_string(value)) ? value : 0;
}

std::string GuardedStore::GetString(std::string_view key) {
    std::string value = engine::KeyValueStore::Current().GetString(key);
    return GuardHolds(key, "string", value) ? value : std::string();
}

void GuardedStore::SetInt(std::string_view key, int32_t value) {
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    // Lives to the end of the function and so spans the value and both entries from WriteGuard; a
    // new value beside an old check would read as 0.
    engine::StoreGroup group(store);
    store.SetInt(key, value);
    WriteGuard(key, "int", std::to_string(value));
}

void GuardedStore::SetString(std::string_view key, std::string_view value) {
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    engine::StoreGroup group(store);
    store.SetString(key, value);
    WriteGuard(key, "string", value);
}

const GuardSettings& GuardedStore::Settings() {
    return CurrentSettings();
}

void GuardedStore::SetSettings(GuardSettings settings) {
    if (!settings.IsValid()) {
        engine::Log::Error(
            "Guard settings need a 20-character private key and five 8-character table keys; "
            "keeping the current ones");
        return;
    }
    CurrentSettings() = std::move(settings);
}
