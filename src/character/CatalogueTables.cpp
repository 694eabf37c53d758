/*
 * Works out how many entries each catalogue table needs, from the placement tables, the mouth
 * rows, the colour tables and a few fixed counts. The field names are expanded from the macro list
 * of CatalogueFields.h, and a chain of name comparisons turns each into a row, so the rows keep
 * that list's order. They are computed once, on the first request, and a lookup by name scans the
 * finished rows.
 */
#include "character/CatalogueTables.h"

#include <algorithm>
#include <array>

#include "character/CatalogueFields.h"
#include "character/ColorTables.h"
#include "character/PlacementTables.h"

namespace CatalogueTables {
namespace {

// The placement tables store the last item number, and numbering starts at 0, so the length is one
// more: a last item of 45 gives 46. A category without a table gives 0.
int PlacedLength(PartsType category) {
    for (const PlacementTables::Table& t : PlacementTables::Tables())
        if (t.category == category) return t.last + 1;
    return 0;
}

// The highest picture number decides, not the number of rows: pictures 3, 9 and 5 give a length of
// 10.
int MouthLoseLength() {
    int last = 0;
    for (const auto& row : PlacementTables::MouthLoseRows()) last = std::max(last, row.picture);
    return last + 1;
}

// Colour numbers run 1..n and pick record n, so record 0 is there but never chosen.
constexpr int kHairRecords = static_cast<int>(ColorTables::kHairOutLine.size()) + 1;
constexpr int kLensRecords = 16 + 1;

// Names are compared as exact text. A name without a branch here falls through to 0 entries, so a
// table added to the field list asks for no length until it gets its own line.
Length Row(std::string_view field) {
    if (field == "sprite_HaveBodySkin") return {field, static_cast<int>(ColorTables::kSkin.size()), 0};
    if (field == "c_HaveEyeLine") return {field, kLastEyeLine + 1, 0};
    // 17 records of 15 pictures: the colour picks the record, and lens items 0 to 14 pick the
    // picture in it.
    if (field == "c_HaveLens") return {field, kLensRecords, kLastLensItem + 1};
    if (field == "sprite_HaveBrow") return {field, PlacedLength(PartsType::BROW), 0};
    if (field == "sprite_HaveMouth") return {field, PlacedLength(PartsType::MOUTH), 0};
    if (field == "sprite_HaveMouthLose") return {field, MouthLoseLength(), 0};
    if (field == "sprite_HaveMakeUp") return {field, PlacedLength(PartsType::MAKEUP), 0};
    if (field == "c_HaveFrontHair") return {field, kHairRecords, PlacedLength(PartsType::FRONT_HAIR)};
    if (field == "sprite_HaveFrontHair_OutLine") return {field, PlacedLength(PartsType::FRONT_HAIR), 0};
    if (field == "c_HaveBackHair") return {field, kHairRecords, PlacedLength(PartsType::BACK_HAIR)};
    if (field == "sprite_HaveClothTop") return {field, PlacedLength(PartsType::CLOTH_TOP), 0};
    if (field == "sprite_HaveClothPants") return {field, PlacedLength(PartsType::CLOTH_PANTS), 0};
    if (field == "sprite_HaveClothSkirt") return {field, PlacedLength(PartsType::CLOTH_SKIRT), 0};
    if (field == "sprite_HaveClothOnepiece") return {field, PlacedLength(PartsType::CLOTH_ONEPIECE), 0};
    if (field == "sprite_HaveClothVest") return {field, PlacedLength(PartsType::CLOTH_VEST), 0};
    if (field == "sprite_HaveClothOuter") return {field, PlacedLength(PartsType::CLOTH_OUTER), 0};
    if (field == "sprite_HaveClothSocks") return {field, PlacedLength(PartsType::CLOTH_SOCKS), 0};
    if (field == "sprite_HaveClothShoes") return {field, PlacedLength(PartsType::CLOTH_SHOES), 0};
    if (field == "sprite_HaveAcc") return {field, PlacedLength(PartsType::ACC), 0};
    if (field == "sprite_HaveEtc") return {field, PlacedLength(PartsType::ETC), 0};
    if (field == "c_HaveBackDeco") return {field, kBackDecoCount, 0};
    if (field == "sprite_HaveTextImage") return {field, kTextImageCount, 0};
    if (field == "sprite_HavePattern") return {field, kPatternCount, 0};
    return {field, 0, 0};
}

#define VELUMI_CATALOGUE_NAME(field) #field,
#define VELUMI_CATALOGUE_RECORD_NAME(field, Record, member) #field,
// Both macros reduce an entry to its name as a string literal, so the views in the rows stay valid
// for the whole run.
constexpr std::string_view kFields[] = {
    VELUMI_CATALOGUE_FIELDS(VELUMI_CATALOGUE_NAME, VELUMI_CATALOGUE_RECORD_NAME)};
#undef VELUMI_CATALOGUE_RECORD_NAME
#undef VELUMI_CATALOGUE_NAME

}  // namespace

std::span<const Length> MinimumLengths() {
    // The array is static because the returned span only points into it.
    static const auto rows = [] {
        std::array<Length, std::size(kFields)> out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = Row(kFields[i]);
        return out;
    }();
    return rows;
}

Length MinimumLength(std::string_view field) {
    for (const Length& row : MinimumLengths())
        if (row.field == field) return row;
    // This row's name is a view of the caller's text, so that text must outlive it.
    return {field, 0, 0};
}

}  // namespace CatalogueTables
