#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// The fixed texts of the game scene, by row and language (see TextTable.cpp).
namespace TextTable {

template <std::size_t N>
struct Row {
    int row;
    std::array<std::string_view, N> text;
};

// Columns English, Korean, Japanese.
std::span<const Row<3>> EnglishKoreanJapanese();
// Columns Thai, Indonesian, Malaysia.
std::span<const Row<3>> ThaiIndonesianMalaysia();
// Columns ChineseTraditional, ChineseSimplified.
std::span<const Row<2>> Chinese();
// Columns French, Portuguese.
std::span<const Row<2>> FrenchPortuguese();

}  // namespace TextTable
