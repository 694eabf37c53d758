#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

// Item sets that change how other layers of a character are drawn. Plain
// data with no game behaviour, so that the art generator draws the very items
// the game treats specially (a closed eye gets no blink frames, a tinted
// make-up is drawn in the base colour the tint turns into skin).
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
