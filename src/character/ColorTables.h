#pragma once

#include <array>

// The character's fixed colours as 8-bit red, green, blue, row by row.
// SpriteManager turns them into engine colours (SetColor).
namespace ColorTables {

// The tables keep their columns.
// clang-format off

struct Rgb { int r, g, b; };

// Rows indexed by the body skin of the character being drawn.
// Columns: eye line, mouth, make-up dots, make-up image.
struct SkinRow { Rgb eyeLine, mouthBG, makeUpDot, makeUpImage01; };
inline constexpr std::array<SkinRow, 15> kSkin = {{
    //  color_EyeLine     color_MouthBG     color_MakeUpDot   color_MakeUpImage01
    {{255, 255, 255}, {255, 255, 255}, {217, 167, 157}, {251, 189, 176}},  //  0
    {{255, 245, 242}, {255, 245, 242}, {198, 139, 126}, {226, 166, 161}},  //  1
    {{242, 216, 208}, {242, 216, 208}, {157, 107,  96}, {210, 150, 142}},  //  2
    {{255, 240, 229}, {255, 240, 229}, {193, 154, 119}, {231, 177, 143}},  //  3
    {{236, 190, 170}, {236, 190, 170}, {144,  99,  88}, {207, 133, 117}},  //  4
    {{246, 248, 246}, {237, 246, 237}, {157, 129, 112}, {210, 177, 177}},  //  5
    {{225, 215, 210}, {225, 215, 210}, {138, 107,  89}, {188, 149, 143}},  //  6
    {{218, 193, 182}, {218, 193, 182}, {125,  87,  70}, {193, 139, 130}},  //  7
    {{161, 129, 113}, {161, 129, 113}, { 65,  41,  30}, {133,  82,  71}},  //  8
    {{214, 234, 238}, {214, 234, 238}, {107, 138, 142}, {195, 174, 190}},  //  9
    {{255, 255, 255}, {255, 255, 255}, {219, 178, 158}, {255, 204, 204}},  // 10
    {{255, 255, 255}, {255, 255, 255}, {217, 163, 159}, {255, 217, 197}},  // 11
    {{255, 252, 247}, {255, 252, 247}, {198, 142, 102}, {251, 201, 173}},  // 12
    {{251, 232, 219}, {251, 232, 219}, {181, 119, 102}, {227, 173, 144}},  // 13
    {{227, 227, 227}, {227, 227, 227}, {138, 138, 138}, {193, 174, 174}},  // 14
}};

// Front-hair outline, by hair colour number 1..16 (row 0 is hair colour 1).
inline constexpr std::array<Rgb, 16> kHairOutLine = {{
    {204, 204, 212},  //  1
    {211, 197, 175},  //  2
    {184, 154, 117},  //  3
    {219, 184, 128},  //  4
    {118,  87,  65},  //  5
    { 48,  31,  26},  //  6
    { 83,  85,  93},  //  7
    { 19,  17,  16},  //  8
    { 14,  21,  36},  //  9
    {192, 134, 134},  // 10
    {144, 177, 194},  // 11
    {176,  85,  43},  // 12
    {116,   3,   3},  // 13
    { 53,  17,  21},  // 14
    { 73, 171, 147},  // 15
    {174, 149, 225},  // 16
}};

// Studio text colours; text colour number n uses row n - 1.
inline constexpr std::array<Rgb, 8> kText = {{
    {250, 250, 250},  // 1
    {255, 212,  71},  // 2
    {255, 167, 180},  // 3
    {172, 156, 245},  // 4
    { 55, 221, 208},  // 5
    {188,  25,  25},  // 6
    {  0, 155, 255},  // 7
    { 27,  27,  28},  // 8
}};

// The near-white of text colour 1 would vanish on the light previews.
inline constexpr Rgb kTextPreviewForColor1 = {230, 230, 230};

// clang-format on

}  // namespace ColorTables
