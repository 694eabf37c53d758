#pragma once

#include <array>
#include <string_view>

// The ten display languages, in the order of the options' language list:
// list entry = language index - 1. Index 0 follows the device.
namespace LanguageTable {

struct Language {
    int index;                   // stored under SELECT_LANGUAGE
    std::string_view name;       // selects the text column
    std::string_view listEntry;  // what the language list shows, in the language itself
    std::string_view face;       // the face of the default font it is written in ("JP": "SansJP")
};

inline constexpr std::array<Language, 10> kLanguages{{
    {1, "English", "English", ""},
    {2, "Korean", "한국어", "KR"},
    {3, "Japanese", "日本語", "JP"},
    {4, "Thai", "ไทย", "Thai"},
    {5, "Indonesian", "Bahasa Indonesia", ""},
    {6, "ChineseTraditional", "繁體中文", "TC"},
    {7, "ChineseSimplified", "简体中文", "SC"},
    {8, "French", "Français", ""},
    {9, "Portuguese", "Português", ""},
    {10, "Malaysia", "Bahasa Melayu", ""},
}};

inline constexpr int kFirstIndex = 1;
inline constexpr int kLastIndex = 10;

// The language of a stored index 1..10, or null.
constexpr const Language* ByIndex(int index) {
    return index >= kFirstIndex && index <= kLastIndex ? &kLanguages[static_cast<std::size_t>(index - 1)]
                                                       : nullptr;
}

// The language of a name, or null.
constexpr const Language* ByName(std::string_view name) {
    for (const Language& l : kLanguages)
        if (l.name == name) return &l;
    return nullptr;
}

}  // namespace LanguageTable
