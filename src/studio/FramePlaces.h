#pragma once

#include <array>
#include <span>

// The special studio's frame screens: their size and their character places,
// in layout units from the screen's centre, y up. Kind 1 fills the screen at
// the studio camera's near size; kinds 2 and 3 fill it at the far size, so
// they are half as large again and hold more places. The art generator draws
// the frame pictures around these places.
namespace FramePlaces {

struct Place {
    float cx, cy, w, h;
};

struct Kind {
    float width, height;
    // Where the frame's title band sits (its centre y) and how tall it is.
    float titleY, titleHeight;
    std::span<const Place> places;
};

inline constexpr Place kKind1[] = {
    {-170, 250, 300, 440}, {170, 250, 300, 440},  {-235, -260, 220, 400},
    {0, -260, 220, 400},   {235, -260, 220, 400},
};
inline constexpr Place kKind2[] = {
    {-350, 420, 320, 560},  {0, 380, 320, 560},  {350, 420, 320, 560},
    {-350, -300, 320, 560}, {0, -340, 320, 560}, {350, -300, 320, 560},
};
inline constexpr Place kKind3[] = {
    {-390, 380, 240, 480},  {-130, 380, 240, 480},  {130, 380, 240, 480},  {390, 380, 240, 480},
    {-390, -260, 240, 480}, {-130, -260, 240, 480}, {130, -260, 240, 480}, {390, -260, 240, 480},
};

inline constexpr std::array<Kind, 3> kKinds = {{
    {720, 1280, 560, 90, kKind1},
    {1080, 1920, 840, 120, kKind2},
    {1080, 1920, 840, 120, kKind3},
}};

// Kind 1..3.
constexpr const Kind& Of(int kind) {
    return kKinds[static_cast<size_t>(kind - 1)];
}

}  // namespace FramePlaces
