#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/GuardSettings.h"

// Settings and slot values are written with two companion entries,
// <key>_encryption_check (an MD5 of the value and the guard texts) and
// <key>_used_key (which table text was used), so that a value edited outside
// the game reads as 0 or the empty text instead.
class GuardedStore {
public:
    static int32_t GetInt(std::string_view key);
    static std::string GetString(std::string_view key);
    // The value and both companions commit in one transaction.
    static void SetInt(std::string_view key, int32_t value);
    static void SetString(std::string_view key, std::string_view value);

    // typeWord is "int" or "string"; valueText the value as written out.
    static std::string Guard(std::string_view typeWord, int position, std::string_view valueText);

    static const GuardSettings& Settings();
    // Ignored, with a log line, when the texts have the wrong lengths.
    static void SetSettings(GuardSettings settings);
};
