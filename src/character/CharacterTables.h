#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "character/PartsType.h"

// The character's fixed facts as plain data with no game behaviour: the item
// sets that change how other layers are drawn, the start character and the
// record of an empty save slot. The art generator reads the same sets, so it
// draws the very items the game treats specially (a closed eye gets no blink
// frames, a tinted make-up is drawn in the base colour the tint turns into skin).
namespace CharacterTables {

// Eye lines drawn with the eyes shut: no eye white, no lenses, no blinking.
inline constexpr std::array kClosedEyeEyeLines = {14, 15, 28, 29, 30, 31, 41, 42, 43, 44};
// Make-up drawn over the eye line.
inline constexpr std::array kMakeUpOverEyeLine = {42, 43, 44, 45};
// Make-up tinted with the skin's mouth colour, its dot colour or its image colour.
inline constexpr std::array kMakeUpLikeMouth = {29, 30, 41};
inline constexpr std::array kMakeUpDots = {27, 28};
inline constexpr std::array kMakeUpImage = {46, 47};
// Back hair drawn under the front-hair outline.
inline constexpr std::array kBackHairUnderOutLine = {8, 17, 26, 38, 40, 46};
// Shoes drawn over a one-piece.
inline constexpr std::array kShoesOverOnepiece = {24, 25, 26, 48, 49, 50, 51, 66, 67};
// Accessories drawn under the vest, extra items behind the body.
inline constexpr std::array kAccUnderVest = {47, 48, 49, 50, 51, 52, 84, 85, 86};
inline constexpr std::array kEtcUnderBody = {16, 17, 20, 21, 23, 26, 27, 43};

// ---- start values ----

// The editor character when the game scene starts (and after a full reset):
// skin 0, eye line 1, lens 1, brow 1, mouth 1, make-up 2, no hair, no clothes.
inline constexpr std::array<int, kBasePartsCount> kStartBaseParts = {0, 1, 1, 1, 1, 2};
inline constexpr int kStartHairColor = 3;
inline constexpr std::array<int, 2> kStartLensColor = {2, 2};
inline constexpr int kStartTextColor = 8;
inline constexpr int kStartTopDepth = 0;

// ---- the record of an empty save slot ----

// Unlike the start character it wears no make-up. Stored as the text of its
// numbers joined by "," ("0,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0", "2,2").
inline constexpr std::array<int32_t, kBasePartsCount> kEmptySlotBase = {0, 1, 1, 1, 1};
inline constexpr std::array<int32_t, 2> kEmptySlotLensColor = {2, 2};
inline constexpr int32_t kEmptySlotHairColor = 3;
inline constexpr int32_t kEmptySlotTopDepth = 0;

template <size_t N>
constexpr bool IsIn(const std::array<int, N>& set, int item) {
    return std::find(set.begin(), set.end(), item) != set.end();
}

constexpr bool IsClosedEyeLine(int item) {
    return IsIn(kClosedEyeEyeLines, item);
}

// Make-up the painter tints with one of the skin's colours; every other item is drawn white.
constexpr bool IsTintedMakeUp(int item) {
    return IsIn(kMakeUpLikeMouth, item) || IsIn(kMakeUpDots, item) || IsIn(kMakeUpImage, item);
}

}  // namespace CharacterTables
