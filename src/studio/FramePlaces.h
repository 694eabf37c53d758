#pragma once

#include <array>
#include <span>

// The special studio's frame screens: their size and their character places,
// in layout units from the screen's centre, y up. Kind 1 fills the studio
// board at the studio camera's near size; kinds 2 and 3 are seen from the far
// size, so they are half as large again, hold more places and are shown at
// two thirds. The art generator draws the frame pictures around these places.
namespace FramePlaces {

struct Place {
    float cx, cy, w, h;
};

struct Kind {
    float width, height;
    // The title band: its centre y and its height.
    float titleY, titleHeight;
    // How large the screen is shown (near size / this kind's size).
    float shownScale;
    std::span<const Place> places;
};

inline constexpr Place kKind1[] = {
    {-170, 170, 280, 300}, {170, 170, 280, 300},  {-235, -200, 220, 300},
    {0, -200, 220, 300},   {235, -200, 220, 300},
};
inline constexpr Place kKind2[] = {
    {-350, 250, 320, 460},  {0, 230, 320, 460},  {350, 250, 320, 460},
    {-350, -290, 320, 460}, {0, -310, 320, 460}, {350, -290, 320, 460},
};
inline constexpr Place kKind3[] = {
    {-390, 250, 240, 440},  {-130, 250, 240, 440},  {130, 250, 240, 440},  {390, 250, 240, 440},
    {-390, -270, 240, 440}, {-130, -270, 240, 440}, {130, -270, 240, 440}, {390, -270, 240, 440},
};

inline constexpr std::array<Kind, 3> kKinds = {{
    {720, 860, 370, 70, 1.0f, kKind1},
    {1080, 1290, 565, 100, 8.0f / 12.0f, kKind2},
    {1080, 1290, 565, 100, 8.0f / 12.0f, kKind3},
}};

// Kind 1..3.
constexpr const Kind& Of(int kind) {
    return kKinds[static_cast<size_t>(kind - 1)];
}

}  // namespace FramePlaces
