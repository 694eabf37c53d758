/*
 * Looks up a UI text by row number and language name. The language picks a table and a column, and
 * Cell then searches that table for the row; the one-argument form uses the player's language and
 * returns its own copy.
 */
#include "app/Cs_Localization_UITEXT.h"

#include "app/TextTable.h"
#include "persistence/UserInfo.h"

namespace {

template <std::size_t N>
std::string_view Cell(std::span<const TextTable::Row<N>> table, int row, std::size_t column) {
    // Matches the stored row number, not the position, so tables may have gaps. column must be
    // below N.
    for (const auto& r : table)
        if (r.row == row) return r.text[column];
    return {};
}

}  // namespace

std::string Cs_Localization_UITEXT::GetGameText(int row) {
    return std::string(GetGameText(row, UserInfo::m_szUserLanguage));
}

std::string_view Cs_Localization_UITEXT::GetGameText(int row, std::string_view language) {
    using namespace TextTable;
    // Rows count from 1. An unknown language falls back to English, but a row absent from the
    // chosen table gives an empty text.
    if (row < 1 || row > kRowCount) return {};
    // The order in which the names are tried; English is what is left.
    if (language == "Korean") return Cell(EnglishKoreanJapanese(), row, 1);
    if (language == "Japanese") return Cell(EnglishKoreanJapanese(), row, 2);
    if (language == "Portuguese") return Cell(FrenchPortuguese(), row, 1);
    if (language == "ChineseTraditional") return Cell(Chinese(), row, 0);
    if (language == "ChineseSimplified") return Cell(Chinese(), row, 1);
    if (language == "Indonesian") return Cell(ThaiIndonesianMalaysia(), row, 1);
    if (language == "Thai") return Cell(ThaiIndonesianMalaysia(), row, 0);
    if (language == "French") return Cell(FrenchPortuguese(), row, 0);
    if (language == "Malaysia") return Cell(ThaiIndonesianMalaysia(), row, 2);
    return Cell(EnglishKoreanJapanese(), row, 0);
}
