#pragma once

#include <span>
#include <string_view>

// How long each table of the catalogue must be for every item the game can
// choose to have a picture: the placed categories as far as their placement
// tables reach, the coloured ones one record per colour number (and record 0).
// Plain data, shared with the art generator.
namespace CatalogueTables {

// The last eye line of the list; the closed-eye set reaches it.
inline constexpr int kLastEyeLine = 44;
// The last lens item of the list: lens 14 is the one set closer together.
inline constexpr int kLastLensItem = 14;
// The decoration-kind table has this many entries.
inline constexpr int kBackDecoCount = 100;
inline constexpr int kTextImageCount = 41;
inline constexpr int kPatternCount = 20;

struct Length {
    std::string_view field;
    int entries;
    // For a table of records: how many pictures each record needs (0: none checked).
    int perRecord;
};

// One row per table of CatalogueFields.h, in its order.
std::span<const Length> MinimumLengths();
// The row of a field; entries 0 for a name that is not a catalogue table.
Length MinimumLength(std::string_view field);

}  // namespace CatalogueTables
